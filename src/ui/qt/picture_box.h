#pragma once
// A picture box: shows one picture scaled to fit, keeping its proportions,
// or nothing. Pictures arrive already scaled down to PictureArea() (see
// DecodePictureForBox), so painting never scales a large picture; a smaller
// one is drawn enlarged.
#include <QFrame>
#include <QImage>

class PictureBox : public QFrame {
  Q_OBJECT

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void SetImage(const QImage& image);
  const QImage& image() const { return image_; }
  // The size, in device pixels, a picture is fitted to.
  QSize PictureArea() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};
