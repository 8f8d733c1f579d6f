// The options dialog. For now an empty modal dialog that the options command
// shows under a pause hold; its controls arrive with the dialog's own change.
#pragma once

#include <QDialog>

class QPushButton;

class TMoznostiFm : public QDialog {
    Q_OBJECT
public:
    explicit TMoznostiFm(QWidget* parent = nullptr);

    QPushButton* OKBtn = nullptr;
};
