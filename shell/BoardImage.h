// The board image control: shows the off-screen board image unscaled from its
// top-left corner and reports every mouse press with its pixel position.
#pragma once

#include <QImage>
#include <QWidget>

class BoardImage : public QWidget {
    Q_OBJECT
public:
    explicit BoardImage(QWidget* parent = nullptr);

    // The image shown; owned by the caller and read at every repaint.
    void SetImage(const QImage* image) { image_ = image; update(); }
    const QImage* Image() const { return image_; }

Q_SIGNALS:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QImage* image_ = nullptr;
};
