// The picture as a place to build the network: while the text is edited the
// picture previews it as typed (a moment after the last edit), and what is
// drawn on the picture (a node, an arc dragged between two nodes, Del on an
// arc) is made by the network table as its own edits, so the text box's undo
// takes it back. Repeat reads the text as always.
#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "app/precision.h"

class QTimer;
class NetworkEditor;
class NetworkView;

namespace korvel {
class Program;
}

class PictureEditing final : public QObject {
    Q_OBJECT

  public:
    PictureEditing(NetworkView& view, NetworkEditor& editor, const korvel::Program& program,
                   std::function<korvel::Precision()> precision, QObject* parent);

    // The preview waits this long after the last edit of the network text.
    static constexpr int previewDelay = 300;
    // The preview's wait cut short (tests and the screenshot tool).
    void previewNow();
    // After every command of the program: a network read or a pass shows the program's picture.
    void programChanged();
    // A node asked for on an empty picture starts a network instead, as "Новая сеть" does.
    std::function<void()> startNetwork;

  private:
    void textChanged();
    void addNode(QPoint point, bool atPoint);
    void showPicture();

    NetworkView& view_;
    NetworkEditor& editor_;
    const korvel::Program& program_;
    std::function<korvel::Precision()> precision_;
    QTimer* timer_ = nullptr;
    std::vector<std::string> seenLines_;  // the network lines last previewed
    // The program's state when the preview was set: a command that moves it ends the preview.
    int programPass_ = -1;
    bool programRead_ = false;
};
