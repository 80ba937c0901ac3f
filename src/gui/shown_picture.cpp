/*
 * Holds the choice of what to draw and carries it through three steps: a layout request, a picture
 * on the finished layout, and a drawing of that picture. In each step a preview takes precedence
 * over the program's passes. The setters report whether the view has to be brought up to date.
 * request() can itself turn the tree view on, so treeView() is worth reading again after it.
 */
#include "gui/shown_picture.h"

#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/network_preview.h"
#include "app/program.h"
#include "gui/network_view.h"

namespace pic = korvel::picture;

ShownPicture::ShownPicture() = default;
ShownPicture::~ShownPicture() = default;

bool ShownPicture::showPass(int pass) {
    if (pass == shownPass_) return false;
    shownPass_ = pass;
    return true;
}

bool ShownPicture::setTreeView(bool on) {
    if (on == treeView_) return false;
    treeView_ = on;
    return true;
}

// Two nulls in a row are no change, but a non-null preview counts as one even if it is the same
// object, since contents are not compared.
bool ShownPicture::setPreview(std::shared_ptr<const korvel::NetworkPreview> preview) {
    if (!preview && !preview_) return false;
    preview_ = std::move(preview);
    return true;
}

bool ShownPicture::hasNetwork() const {
    if (preview_) return preview_->nodeCount() > 0;
    // Only an ended phase at iteration 0 counts as no network; a run that ended at iteration 3
    // still has one to draw.
    return program_ != nullptr &&
           (program_->phase() != korvel::Phase::ended || program_->iteration() != 0);
}

int ShownPicture::exportedPass() const {
    return shownPass_ >= 0 ? shownPass_ : program_ != nullptr ? program_->iteration() : 0;
}

// Falls back to the latest pass once the history drops the chosen one, leaving shownPass_ as it
// was. Needs program_ set; callers take a negative result as the current model.
int ShownPicture::pass() const {
    return shownPass_ >= 0 && program_->keepsPass(shownPass_) ? shownPass_ : program_->latestPass();
}

QString ShownPicture::previewCaption() const {
    if (preview_->firstRefusal.empty())
        return tr("Набранная сеть, еще не прочитана: «Повторить» (F5) прочитает ее");
    return tr("Ошибок в строках: %1. %2")
        .arg(preview_->refusedRows)
        .arg(QString::fromStdString(preview_->firstRefusal));
}

// The network of the tables, and in the tree view the arcs of the pass shown
// that its model names as the label tree's and the path's. A large network,
// read anew, is shown in the tree view.
LayoutScheduler::Request ShownPicture::request(bool paneDownwards) {
    const auto network = [](const auto& tables) { return pic::LaidOutNetwork(tables.network); };
    LayoutScheduler::Request request{
        preview_ ? std::visit(network, preview_->tables) : program_->visitTables(network), {}};
    // The tree view is forced only when the network differs from the last one seen, so turning it
    // off by hand holds over later passes of the same network.
    if (!seen_ || !pic::laidOutAlike(*seen_, request.network)) {
        const int nodes =
            std::visit([](const auto& net) { return net.nodeCount; }, request.network);
        seen_ = request.network;
        if (NetworkView::opensInTreeView(nodes) && !treeView_) {
            treeView_ = true;
            if (treeViewOpened) treeViewOpened();
        }
    }
    int nodes = std::visit([](const auto& net) { return net.nodeCount; }, request.network);
    if (treeView_ && !preview_) {
        const int shown = pass();
        const auto tree = [](const auto& model) { return model.treeAndPath(); };
        request.arcsShown =
            shown < 0 ? program_->visitCurrentModel(tree) : program_->visitPassModel(shown, tree);
        // The size now counts marked arcs instead of nodes: flags 1, 0, 1, 1 give 3, and that
        // decides below whether both directions are laid out.
        nodes = 0;
        for (char arc : request.arcsShown) nodes += arc ? 1 : 0;
    }
    // Both ways where a layout is quick; one, by the pane's shape, where it is not.
    request.size = nodes;
    request.both = nodes <= NetworkView::treeViewNodes;
    request.downwards = paneDownwards;
    return request;
}

pic::Picture ShownPicture::picture(const pic::Layout& layout, const std::string& separator) const {
    if (preview_) {
        pic::Picture shown = std::visit(
            [&](const auto& tables) {
                using Real = std::remove_cvref_t<decltype(tables.network.resource)>;
                // A typed network has no passes behind it, so the history carries nothing but the
                // separator.
                pic::History<Real> history;
                history.separator = separator;
                return pic::buildPicture(tables, layout, history);
            },
            preview_->tables);
        shown.caption = previewCaption().toStdString();
        return shown;
    }
    // A pass of the same network: its layout is the one kept.
    const int shown = pass();
    const auto picture = [&](const auto& model) {
        return pic::pictureOn(model, layout, separator);
    };
    if (shown < 0) return program_->visitCurrentModel(picture);
    return program_->visitPassModel(shown, picture);
}

pic::Drawing ShownPicture::drawing(const pic::Picture& picture) const {
    pic::Drawing drawing = pic::drawPicture(picture);
    if (!preview_) return drawing;
    std::vector<std::pair<std::string, std::string>> marks;
    // Arc names count from 1 and node names from 0: index 0 gives "arc-1" here but "node-0" below.
    // An empty text means no refusal.
    for (std::size_t j = 0; j < preview_->arcRefusals.size(); ++j)
        if (!preview_->arcRefusals[j].empty())
            marks.emplace_back("arc-" + std::to_string(j + 1), preview_->arcRefusals[j]);
    for (std::size_t v = 0; v < preview_->nodeRefusals.size(); ++v)
        if (!preview_->nodeRefusals[v].empty())
            marks.emplace_back("node-" + std::to_string(v), preview_->nodeRefusals[v]);
    pic::markRefused(drawing, marks);
    return drawing;
}
