// The main window's shape for the module fuzzer: the program's own component
// classes under the program's own names, and the form's four properties with
// the same effect as in the real window, without the game behind them.
#pragma once

#include <QLabel>
#include <QMainWindow>

class FuzzMainForm : public QMainWindow {
    Q_OBJECT
    Q_PROPERTY(int clientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int clientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(int left READ x WRITE SetLeft)
    Q_PROPERTY(int top READ y WRITE SetTop)
public:
    FuzzMainForm();

    int ClientWidth() const { return image_->width(); }
    void SetClientWidth(int width) { image_->setFixedWidth(qMax(0, width)); }
    int ClientHeight() const { return image_->height(); }
    void SetClientHeight(int height) { image_->setFixedHeight(qMax(0, height)); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }

private:
    QLabel* image_ = nullptr;
};
