// One line of the status bar that says what went wrong: a refused text or a
// failed verdict. However long the text, the line keeps its height and never
// widens the window: it is cut with an ellipsis, and the whole text is its tooltip.
#pragma once

#include <QString>
#include <QWidget>

class StatusLine final : public QWidget {
    Q_OBJECT

  public:
    explicit StatusLine(QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
};
