// The application object: every error that leaves an event handler is shown
// in the error box, and the program goes on with its next event.
#pragma once

#include <QApplication>

class MirvalaApplication : public QApplication {
    Q_OBJECT
public:
    MirvalaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
