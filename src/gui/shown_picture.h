// What the picture shows: the program's latest state or a pass kept in its
// history, or the network as typed (a preview, its refusals marked); the
// whole network, or only the label tree and the path of the pass shown. It
// says what is to be laid out and makes the picture on the layout given.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "gui/layout_scheduler.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture.h"

namespace korvel {
class Program;
struct NetworkPreview;
}  // namespace korvel

class ShownPicture {
    Q_DECLARE_TR_FUNCTIONS(ShownPicture)

  public:
    ShownPicture();
    ~ShownPicture();

    void setProgram(korvel::Program& program) { program_ = &program; }
    korvel::Program* program() const { return program_; }
    // Each true when it changed what is shown.
    bool showPass(int pass);
    bool setTreeView(bool on);
    bool setPreview(std::shared_ptr<const korvel::NetworkPreview> preview);
    int shownPass() const { return shownPass_; }
    bool treeView() const { return treeView_; }
    const korvel::NetworkPreview* preview() const { return preview_.get(); }
    // Called when a large network, read anew, turns the tree view on.
    std::function<void()> treeViewOpened;

    // There is a network to draw: not after Clear, nor a text that was refused.
    bool hasNetwork() const;
    // Nodes can be placed by hand: the tree view lays out each pass anew.
    bool editable() const { return !(treeView_ && !preview_); }
    // The pass an exported picture names.
    int exportedPass() const;
    // The preview's caption: that it is not read yet, or its first refusal.
    QString previewCaption() const;

    // What is to be laid out; `paneDownwards`: the pane is taller than wide.
    LayoutScheduler::Request request(bool paneDownwards);
    // The picture on `layout`, its numbers with `separator`.
    korvel::picture::Picture picture(const korvel::picture::Layout& layout,
                                     const std::string& separator) const;
    // The drawing of a picture, with the preview's refusals marked.
    korvel::picture::Drawing drawing(const korvel::picture::Picture& picture) const;

  private:
    // The latest pass, or one chosen in the timeline while the history keeps it.
    int pass() const;

    korvel::Program* program_ = nullptr;
    int shownPass_ = -1;
    bool treeView_ = false;
    std::shared_ptr<const korvel::NetworkPreview> preview_;
    std::optional<korvel::picture::LaidOutNetwork> seen_;  // the network drawn last
};
