#include "picture/svg_writer.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "picture/machine_number.h"

namespace korvel::picture {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // Control characters are not allowed in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
        }
    }
    return out;
}

std::string number(double value) {
    std::string text = machineNumber(value, 2);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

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

void write(std::ostringstream& out, const PathShape& p) {
    if (p.points.empty()) return;
    out << "<path d=\"M" << number(p.points[0].x) << ' ' << number(p.points[0].y);
    if (p.cubic) {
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

void write(std::ostringstream& out, const EllipseShape& e) {
    out << "<ellipse cx=\"" << number(e.centre.x) << "\" cy=\"" << number(e.centre.y) << "\" rx=\""
        << number(e.rx) << "\" ry=\"" << number(e.ry) << '"' << style(e.style) << "/>\n";
}

void write(std::ostringstream& out, const RectShape& r) {
    out << "<rect x=\"" << number(r.corner.x) << "\" y=\"" << number(r.corner.y) << "\" width=\""
        << number(r.width) << "\" height=\"" << number(r.height) << '"';
    if (r.radius > 0) out << " rx=\"" << number(r.radius) << '"';
    out << style(r.style) << "/>\n";
}

void write(std::ostringstream& out, const TextShape& t) {
    const char* anchor = t.anchor == Anchor::start ? "start"
                         : t.anchor == Anchor::end ? "end"
                                                   : "middle";
    // The anchor point is on the middle line; the baseline lies a third of the size below.
    out << "<text x=\"" << number(t.at.x) << "\" y=\"" << number(t.at.y + t.size * 0.36)
        << "\" font-size=\"" << number(t.size) << "\" text-anchor=\"" << anchor << "\" fill=\""
        << t.colour << '"';
    if (t.bold) out << " font-weight=\"bold\"";
    out << '>' << escaped(t.text) << "</text>\n";
}

}  // namespace

std::string svgOf(const Drawing& drawing) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        << number(drawing.width) << "\" height=\"" << number(drawing.height) << "\" viewBox=\"0 0 "
        << number(drawing.width) << ' ' << number(drawing.height)
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n"
        << "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"" << drawing.background
        << "\"/>\n";
    for (const Group& g : drawing.groups) {
        out << "<g id=\"" << escaped(g.id) << "\" class=\"" << escaped(g.kind) << "\">\n";
        if (!g.title.empty()) out << "<title>" << escaped(g.title) << "</title>\n";
        for (const Shape& s : g.shapes)
            std::visit([&](const auto& shape) { write(out, shape); }, s);
        out << "</g>\n";
    }
    out << "</svg>\n";
    return out.str();
}

bool writeSvg(const std::string& path, const Drawing& drawing, std::string& message) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        message = "Не удалось открыть файл " + path + ": " + std::strerror(errno);
        return false;
    }
    file << svgOf(drawing);
    file.close();
    if (!file) {
        message = "Не удалось записать файл " + path;
        return false;
    }
    return true;
}

}  // namespace korvel::picture
