/*
 * Makes a handout of a run and writes it in the format its file name asks for. The network text
 * and the order go to makeHandout, which gets a callback for drawing a pass; the result becomes
 * HTML, and that same HTML feeds both the PDF and the HTML writer.
 */
#include "cli/handout.h"

#include <algorithm>
#include <cctype>

#include "app/handout_pdf.h"
#include "app/program.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"

namespace korvel::cli {

bool namesPdf(const std::string& path) {
    // A name shorter than four characters is kept whole, since the subtraction would wrap around;
    // it cannot equal ".pdf" anyway.
    std::string end = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".pdf";
}

bool writeHandout(const std::string& networkText, const HandoutOrder& order,
                  const std::string& path, std::string& message, Language language) {
    picture::LayoutCache layouts;
    // One layout for every picture of the run, so that the nodes stay in place.
    const HandoutPicture pictureOf = [&](const Program& run, int pass) {
        return run.visitPassModel(pass, [&](const auto& model) {
            return picture::svgOf(picture::drawPicture(picture::pictureOf(model, layouts, ".")));
        });
    };
    Handout handout;
    if (const Outcome made = makeHandout(networkText, order, pictureOf, handout); !made.ok) {
        message = "--handout: " + made.message;
        return false;
    }
    const std::string html = handoutHtml(handout);
    return namesPdf(path) ? writeHandoutPdf(html, path, message, language)
                          : writeHandoutHtml(html, path, message, language);
}

}  // namespace korvel::cli
