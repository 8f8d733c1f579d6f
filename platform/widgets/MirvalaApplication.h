// The application object: the last resort for an error that leaves an event
// handler; it is shown in the error box and the program goes on.
#pragma once

#include <QApplication>

class MirvalaApplication : public QApplication {
    Q_OBJECT
public:
    MirvalaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
