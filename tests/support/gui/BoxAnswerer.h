#pragma once
// Stands in for the user at the real message boxes: answers every one shown while it lives,
// recording its title and text as "title: text".
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <string>
#include <vector>

namespace testsupport {

class BoxAnswerer {
public:
    BoxAnswerer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start(10);
    }
    std::vector<std::string> boxes;

private:
    QTimer timer_;
};

}  // namespace testsupport
