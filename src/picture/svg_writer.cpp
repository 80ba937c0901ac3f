/*
 * Turns a Drawing into SVG text and, on request, stores it in a file. svgOf writes the header and
 * background, then each group in order with its shapes, choosing a write overload by the shape's
 * type; later groups are painted over earlier ones. The overloads share number for coordinates and
 * style for the paint attributes. writeSvg builds the whole document in memory before passing it
 * to the file.
 */
#include "picture/svg_writer.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string_view>
#include <utility>

#include "network/markup.h"
#include "network/system_error.h"
#include "picture/machine_number.h"

namespace korvel::picture {

namespace {

// The document is appended to one string: no stream, so no locale either.
struct Out {
    std::string text;
    Out& operator<<(std::string_view s) {
        text.append(s);
        return *this;
    }
    Out& operator<<(char c) {
        text.push_back(c);
        return *this;
    }
};

// Two decimals at most, a point whatever the locale: hundredths in whole numbers.
std::string number(double value) {
    // "nan" and "inf" are not numbers in SVG, so such a value becomes 0.
    if (!std::isfinite(value)) return "0";
    // The hundredths must fit a long long, which limits the value to about 9.2e16 either way.
    // -0.004 rounds to 0 here and is written "0", never "-0".
    const long long hundredths = std::llround(value * 100);
    // Negating in unsigned arithmetic is defined even for the smallest long long.
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);
    char buffer[32];
    char* end = buffer;
    // The sign is written on its own because the whole part may be 0: -0.05 has magnitude 5,
    // giving "-", "0" and then ".05".
    if (hundredths < 0) *end++ = '-';
    end = std::to_chars(end, buffer + sizeof buffer, magnitude / 100).ptr;
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction != 0) {
        *end++ = '.';
        *end++ = static_cast<char>('0' + fraction / 10);
        // A second decimal of zero is dropped: 1.5 has fraction 50 and is written "1.5".
        if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
    }
    return std::string(buffer, end);
}

// The result starts with a blank, so it can follow the closing quote of the previous attribute.
// Stroke width and opacity are left out where they would change nothing.
std::string style(const Style& s) {
    std::string out = " fill=\"" + s.fill + "\" stroke=\"" + s.stroke + "\"";
    if (s.stroke != "none") out += " stroke-width=\"" + number(s.strokeWidth) + "\"";
    if (!s.dash.empty()) {
        out += " stroke-dasharray=\"";
        for (std::size_t i = 0; i < s.dash.size(); ++i) out += (i ? " " : "") + number(s.dash[i]);
        out += "\"";
    }
    if (s.opacity < 1) out += " opacity=\"" + number(s.opacity) + "\"";
    return out;
}

void write(Out& out, const PathShape& p) {
    // Without a point there is no start for the "M" command, so nothing is written.
    if (p.points.empty()) return;
    out << "<path d=\"M" << number(p.points[0].x) << ' ' << number(p.points[0].y);
    if (p.cubic) {
        // After the start point a cubic path takes points in threes, two controls and an end. 7
        // points give two curves; an incomplete three at the end is ignored.
        for (std::size_t i = 1; i + 2 < p.points.size(); i += 3)
            out << " C" << number(p.points[i].x) << ' ' << number(p.points[i].y) << ' '
                << number(p.points[i + 1].x) << ' ' << number(p.points[i + 1].y) << ' '
                << number(p.points[i + 2].x) << ' ' << number(p.points[i + 2].y);
    } else {
        for (std::size_t i = 1; i < p.points.size(); ++i)
            out << " L" << number(p.points[i].x) << ' ' << number(p.points[i].y);
    }
    if (p.closed) out << " Z";
    out << '"' << style(p.style) << " stroke-linejoin=\"round\"/>\n";
}

void write(Out& out, const EllipseShape& e) {
    out << "<ellipse cx=\"" << number(e.centre.x) << "\" cy=\"" << number(e.centre.y) << "\" rx=\""
        << number(e.rx) << "\" ry=\"" << number(e.ry) << '"' << style(e.style) << "/>\n";
}

void write(Out& out, const RectShape& r) {
    out << "<rect x=\"" << number(r.corner.x) << "\" y=\"" << number(r.corner.y) << "\" width=\""
        << number(r.width) << "\" height=\"" << number(r.height) << '"';
    // SVG takes ry from rx when only rx is given, so one attribute rounds the corners evenly.
    if (r.radius > 0) out << " rx=\"" << number(r.radius) << '"';
    out << style(r.style) << "/>\n";
}

void write(Out& out, const TextShape& t) {
    const char* anchor = t.anchor == Anchor::start ? "start"
                         : t.anchor == Anchor::end ? "end"
                                                   : "middle";
    // The anchor point is on the middle line; the baseline lies a third of the size below.
    out << "<text x=\"" << number(t.at.x) << "\" y=\"" << number(t.at.y + t.size * 0.36)
        << "\" font-size=\"" << number(t.size) << "\" text-anchor=\"" << anchor << "\" fill=\""
        << t.colour << '"';
    if (t.bold) out << " font-weight=\"bold\"";
    // The words are escaped because a "<" or "&" in them would otherwise be read as markup.
    out << '>' << markupEscaped(t.text) << "</text>\n";
}

}  // namespace

std::string svgOf(const Drawing& drawing) {
    Out out;
    // Room for 256 KiB up front spares repeated regrowth while appending.
    out.text.reserve(1 << 18);
    // Texts are appended byte for byte, so the strings of the drawing must already be UTF-8 to
    // match this declaration.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << number(drawing.width) << "\" height=\"" << number(drawing.height) << "\" viewBox=\"0 0 "
        << number(drawing.width) << ' ' << number(drawing.height)
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
        << "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"" << drawing.background
        << "\"/>\n";
    for (const Group& g : drawing.groups) {
        out << "<g id=\"" << markupEscaped(g.id) << "\" class=\"" << markupEscaped(g.kind)
            << "\">\n";
        // Browsers show a group's title as its tooltip; SVG 1.1 wants it as the first child, so it
        // precedes the shapes.
        if (!g.title.empty()) out << "<title>" << markupEscaped(g.title) << "</title>\n";
        // A new alternative in Shape needs its own write overload, or this visit does not compile.
        for (const Shape& s : g.shapes)
            std::visit([&](const auto& shape) { write(out, shape); }, s);
        out << "</g>\n";
    }
    out << "</svg>\n";
    // A member of a local is not moved from implicitly, so without the move the whole text would
    // be copied.
    return std::move(out.text);
}

bool writeSvg(const std::string& path, const Drawing& drawing, std::string& message,
              Language language) {
    // Binary mode keeps the line ends as written on Windows too, and an existing file is emptied
    // on opening.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        message = say(language, "Не удалось открыть файл ", "Could not open the file ") +
                  inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
        return false;
    }
    file << svgOf(drawing);
    // Closing flushes the buffered bytes, so a full disk may show only now; the stream is
    // therefore tested after the close. A failure here can leave a partial file behind.
    file.close();
    if (!file) {
        message = say(language, "Не удалось записать файл ", "Could not write the file ") + path;
        return false;
    }
    return true;
}

}  // namespace korvel::picture
