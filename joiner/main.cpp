#include <QApplication>

#include "joiner/MainJoin.h"
#include "platform/Beep.h"
#include "platform/FileSizeLimit.h"

int main(int argc, char* argv[]) {
    platform::ignoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    platform::setBeepSound([] { QApplication::beep(); });
    joiner::TfrmJoin frmJoin;
    frmJoin.show();
    return app.exec();
}
