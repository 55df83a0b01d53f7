// Molvista: builds and edits one molecule model per run in a keyboard-driven 3D view.
#include <QApplication>

#include "builder/frmMain.h"
#include "platform/FileSizeLimit.h"

int main(int argc, char* argv[]) {
    platform::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    TfrmGL window;
    window.show();
    return app.exec();
}
