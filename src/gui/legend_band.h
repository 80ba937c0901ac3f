// The legend and the caption of the network picture.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

// The legend and the caption, in the network view's margin above the picture:
// drawn at their own size, whatever the picture's zoom.
class LegendBand final : public QWidget {
    Q_OBJECT

  public:
    explicit LegendBand(QWidget* parent);

    // Called when the band is clicked: it folds or unfolds the key.
    std::function<void()> clicked;

    // Draws the legend with this caption for this width, the key or only the
    // caption; its height follows.
    int show(const std::string& caption, int width, bool withKey);
    const std::string& caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::string caption_ = "\n";  // nothing drawn yet
    bool withKey_ = true;
    int width_ = -1;
    int height_ = 0;
    QPixmap pixmap_;
};
