#include <QApplication>

#include "joiner/MainJoin.h"
#include "platform/Beep.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    platform::setBeepSound([] { QApplication::beep(); });
    joiner::TfrmJoin frmJoin;
    frmJoin.show();
    return app.exec();
}
