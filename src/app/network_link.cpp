/*
 * Carries a network's text and a few run settings in a link's fragment and takes them out again,
 * so the link itself holds the network. Going out, the text gets uniform line ends, is deflated as
 * it stands and, where its shape allows, also as bit-packed columns, and the shorter base64url
 * result is kept. Coming in, the fragment is split into pairs and the same steps run backwards,
 * each decoder answering nullopt for input it cannot take, which ends in one message of damage.
 * Writer and reader must agree on the order of numbers and bits. Two further functions build the
 * installed page's address and collect typed lines from a text box.
 */
#include "app/network_link.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "app/program.h"
#include "network/file_loader.h"
#include "network/text_box.h"

namespace korvel {

namespace {

// ---- base64url --------------------------------------------------------------

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bits queue at the low end of `bits`, with `held` counting those not yet written; older ones are
// shifted off the top and never read again. The byte 77 (01001101) gives sextet 19, "T", then its
// last two bits filled up with zeros, 16, "Q": "TQ", with no "=" added.
std::string toBase64Url(std::string_view bytes) {
    std::string out;
    // The length rounded up: 1 byte takes 2 characters, 2 take 3 and 3 take 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : bytes) {
        // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed,
        // which would overwrite the bits already queued.
        bits = (bits << 8U) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += alphabet[(bits >> static_cast<unsigned>(held)) & 63U];
        }
    }
    if (held > 0) out += alphabet[(bits << static_cast<unsigned>(6 - held)) & 63U];
    return out;
}

// "TQ" brings 12 bits: the first 8 are the byte 77 and the 4 left are zeros. "TR" would leave 0001
// and is refused, so apart from trailing "=" a byte string has just one spelling. An empty text
// gives empty bytes, not a refusal.
std::optional<std::string> fromBase64Url(std::string_view text) {
    while (text.ends_with('=')) text.remove_suffix(1);
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        // A character's place in the alphabet is its value, so the order of the alphabet must not
        // change.
        const std::size_t value = alphabet.find(c);
        if (value == std::string_view::npos) return std::nullopt;
        bits = (bits << 6U) | static_cast<std::uint32_t>(value);
        held += 6;
        // One byte at most comes out per character, since fewer than 8 bits are held before each
        // one.
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> static_cast<unsigned>(held)) & 0xFFU);
        }
    }
    // What is left over is padding of zero bits, never a whole sextet.
    if (held >= 6 || (bits & ((1U << static_cast<unsigned>(held)) - 1U)) != 0) return std::nullopt;
    return out;
}

// ---- zlib ---------------------------------------------------------------------

std::string deflated(std::string_view bytes) {
    // `size` goes in as the room available, the most zlib can need for this input, and comes back
    // as the length written, to which the string is then cut.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    const int result = compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                                 reinterpret_cast<const Bytef*>(bytes.data()),
                                 static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION);
    if (result != Z_OK) return {};
    out.resize(size);
    return out;
}

// The stream inflated, no larger than a file the loader would read; none if it
// is not one whole zlib stream.
std::optional<std::string> inflated(std::string_view bytes) {
    // The zeroed structure leaves the allocator fields null, which makes zlib use its own.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    // zlib's pointer is not const, but inflate only reads through it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int result = Z_OK;
    // Anything but Z_OK ends the loop. A stream cut short goes on giving Z_OK while it makes
    // progress, then Z_BUF_ERROR once its input is spent.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        // What inflate left unused of the chunk is not output and must not be appended.
        out.append(chunk.data(), chunk.size() - stream.avail_out);
        // Checked after every chunk, so a small input that inflates enormously is dropped at most
        // one chunk past the limit.
        if (out.size() > maxFileSize) result = Z_DATA_ERROR;
        if (result == Z_BUF_ERROR && stream.avail_in == 0) result = Z_DATA_ERROR;  // cut short
    }
    // Input left after the stream's end is refused as well, not ignored.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    // Runs before either return, since inflateInit's memory has to be released on both.
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

// ---- the packed form ------------------------------------------------------------

void putVarint(std::string& out, std::uint64_t value) {
    // Seven bits a byte, lowest first, the top bit saying that more follow: 300 becomes 172 (44 +
    // 128) and 2. Zero still takes one byte.
    while (value >= 0x80U) {
        out += static_cast<char>((value & 0x7FU) | 0x80U);
        value >>= 7U;
    }
    out += static_cast<char>(value);
}

// A failed read clears `ok` for good and yields 0, so a caller may read several numbers and test
// `ok` once afterwards, before relying on them.
struct Reader {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;

    std::uint64_t varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, enough for 64 bits; a tenth byte that still says more follow is a
        // failure.
        for (unsigned shift = 0; shift < 64; shift += 7) {
            if (at >= bytes.size()) break;
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            value |= static_cast<std::uint64_t>(byte & 0x7FU) << shift;
            if ((byte & 0x80U) == 0) return value;
        }
        ok = false;
        return 0;
    }
};

// Eighteen digits always fit in 64 bits, so the digits can be gathered without an overflow check.
constexpr int mostDigits = 18;

bool isDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number with no sign and no leading zero.
std::optional<std::uint64_t> plainWhole(std::string_view text) {
    // A leading zero would be lost when the number is written back, so "007" cannot be packed.
    // With at most nine digits from_chars cannot overflow, and its result needs no test.
    if (!isDigits(text) || text.size() > 9 || (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    std::uint64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The digits are those of the number without its point: "-12.50" is shape 5 and digits 1250.
// Counting the decimals keeps trailing zeros, and a sign kept apart from the digits keeps "-0".
struct PackedReal {
    unsigned shape = 0;  // 2 × decimals, + 1 when negative
    std::uint64_t digits = 0;
};

// Takes only spellings that realText gives back unchanged: "5.", ".5", "+5" and "05" are refused,
// as are exponents.
std::optional<PackedReal> plainReal(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!isDigits(whole) || (whole.size() > 1 && whole[0] == '0')) return std::nullopt;
    if (point != std::string_view::npos && !isDigits(fraction)) return std::nullopt;
    if (whole.size() + fraction.size() > mostDigits) return std::nullopt;
    std::uint64_t digits = 0;
    for (const char c : whole) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    for (const char c : fraction) digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    return PackedReal{static_cast<unsigned>(fraction.size() * 2 + (negative ? 1 : 0)), digits};
}

// The inverse of plainReal. Shape 5 with 1250 gives "-12.50"; shape 4 with 5 is first padded to
// "005" so that a digit stands before the point, giving "0.05".
std::optional<std::string> realText(unsigned shape, std::uint64_t value) {
    const std::size_t decimals = shape / 2;
    std::string digits = std::to_string(value);
    // Since plainReal wants a digit before the point, 17 decimals are the most it can produce;
    // more than that is refused here.
    if (decimals + 1 > mostDigits || digits.size() > mostDigits) return std::nullopt;
    if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
    if (decimals > 0) digits.insert(digits.size() - decimals, ".");
    return (shape % 2 == 1 ? "-" : "") + digits;
}

// Every single blank separates, so two in a row or one at the end give an empty field. The number
// parsers refuse empty fields, which keeps unusually spaced texts out of the packed form.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, blank - start));
        start = blank + 1;
    }
    return fields;
}

// Whole numbers of one column, each stored as its difference from the least in
// as many bits as the largest difference needs.
struct Column {
    std::vector<std::uint64_t> values;
    std::uint64_t least = 0;
    unsigned width = 0;

    // Values 3, 5 and 10 give least 3, span 7 and width 3. A column of equal values has width 0
    // and takes no bits at all; an empty one keeps 0 and 0.
    void measure() {
        if (values.empty()) return;
        least = *std::min_element(values.begin(), values.end());
        const std::uint64_t span = *std::max_element(values.begin(), values.end()) - least;
        width = 0;
        while (width < 64 && (span >> width) != 0) ++width;
    }
};

// Writes into the last byte of the string it refers to, so nothing else may append to that string
// while it is in use. Unused high bits of the final byte stay zero.
class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // Lowest bit first, filling bytes from their lowest bit: 5 in three bits and then 1 in one bit
    // make the byte 13. The reading loop in unpacked follows the same order.
    void put(std::uint64_t value, unsigned width) {
        for (unsigned bit = 0; bit < width; ++bit) {
            if (used_ == 0) out_ += '\0';
            if (((value >> bit) & 1U) != 0)
                out_.back() =
                    static_cast<char>(static_cast<unsigned char>(out_.back()) | (1U << used_));
            used_ = (used_ + 1) % 8;
        }
    }

  private:
    std::string& out_;
    unsigned used_ = 0;
};

// The packed form of a linked text, or none where the text is not of its kind
// (the caller checks that it unpacks to the very same text).
std::optional<std::string> packed(std::string_view text) {
    // The fields are views into `text`, which must outlive them.
    std::vector<std::vector<std::string_view>> rows;
    // Needs the last line to be ended too, as linkedText leaves it, because each next start is
    // found from the line end.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        rows.push_back(fieldsOf(text.substr(start, end - start)));
        if (rows.back().size() != 5) return std::nullopt;
        start = end + 1;
    }
    // unpacked learns the number of rows from the first line's second field alone, so it has to
    // equal the lines that follow. A field that is no plain number compares unequal and is refused
    // too.
    if (rows.empty() || plainWhole(rows[0][1]) != rows.size() - 1) return std::nullopt;
    std::string out;
    for (std::size_t field = 0; field < 4; ++field) {
        const auto value = plainWhole(rows[0][field]);
        if (!value) return std::nullopt;
        putVarint(out, *value);
    }
    const auto resource = plainReal(rows[0][4]);
    if (!resource) return std::nullopt;
    putVarint(out, resource->shape);
    putVarint(out, resource->digits);
    // from, to, then the shapes and the digits of capacity, price and gain.
    std::array<Column, 8> columns;
    for (std::size_t row = 1; row < rows.size(); ++row) {
        for (std::size_t field = 0; field < 2; ++field) {
            const auto node = plainWhole(rows[row][field]);
            if (!node) return std::nullopt;
            columns[field].values.push_back(*node);
        }
        for (std::size_t field = 2; field < 5; ++field) {
            const auto real = plainReal(rows[row][field]);
            if (!real) return std::nullopt;
            // Fields 2, 3 and 4 go to the column pairs 2 and 3, 4 and 5, 6 and 7, shape first.
            columns[2 * field - 2].values.push_back(real->shape);
            columns[2 * field - 1].values.push_back(real->digits);
        }
    }
    // All eight pairs of least and width come before any bits, since the reader needs every width
    // to check the length and find where columns begin.
    for (Column& column : columns) {
        column.measure();
        putVarint(out, column.least);
        putVarint(out, column.width);
    }
    BitWriter bits(out);
    for (const Column& column : columns)
        for (const std::uint64_t value : column.values)
            bits.put(value - column.least, column.width);
    return out;
}

// Mirrors packed: six header numbers, eight pairs of least and width, then the bits column by
// column. The bytes come out of a link, so counts are checked before they drive a loop or an
// index.
std::optional<std::string> unpacked(std::string_view bytes) {
    Reader in{bytes};
    std::array<std::uint64_t, 6> header{};
    for (std::uint64_t& value : header) value = in.varint();
    const std::uint64_t arcs = header[1];
    std::array<Column, 8> columns;
    std::uint64_t bitsPerArc = 0;
    for (Column& column : columns) {
        column.least = in.varint();
        const std::uint64_t width = in.varint();
        // A wider value would shift a 64-bit one by 64 or more below, which is undefined.
        if (width > 64) return std::nullopt;
        column.width = static_cast<unsigned>(width);
        bitsPerArc += width;
    }
    // The bits left hold every arc's, to the byte.
    const std::uint64_t bitsLeft = (bytes.size() - std::min(bytes.size(), in.at)) * 8;
    // Dividing bounds `arcs` before it is multiplied, so the product cannot overflow. Three arcs
    // of 5 bits make 15, rounded to 16, so exactly two bytes must remain. Where arcs take no bits,
    // nothing in the input backs their count, and the input's size caps it instead; a longer list
    // of identical arcs is then refused and linkData keeps the plain form.
    if (!in.ok || (bitsPerArc == 0 ? arcs > bytes.size() : arcs > bitsLeft / bitsPerArc) ||
        (arcs * bitsPerArc + 7) / 8 * 8 != bitsLeft)
        return std::nullopt;
    std::size_t bit = in.at * 8;
    for (Column& column : columns)
        for (std::uint64_t i = 0; i < arcs; ++i) {
            std::uint64_t value = 0;
            for (unsigned k = 0; k < column.width; ++k, ++bit)
                if (((static_cast<unsigned char>(bytes[bit / 8]) >> (bit % 8)) & 1U) != 0)
                    value |= std::uint64_t{1} << k;
            column.values.push_back(column.least + value);
        }
    // The range is tested on the 64-bit value, since the cast could cut a huge shape down to one
    // that looks valid.
    const auto real = [](std::uint64_t shape, std::uint64_t digits) {
        return shape < std::uint64_t{2} * mostDigits
                   ? realText(static_cast<unsigned>(shape), digits)
                   : std::nullopt;
    };
    std::string text;
    for (std::size_t field = 0; field < 4; ++field) text += std::to_string(header[field]) + ' ';
    const auto resource = real(header[4], header[5]);
    if (!resource) return std::nullopt;
    text += *resource + '\n';
    for (std::uint64_t i = 0; i < arcs; ++i) {
        text += std::to_string(columns[0].values[i]) + ' ' + std::to_string(columns[1].values[i]);
        for (std::size_t field = 0; field < 3; ++field) {
            const auto number =
                real(columns[2 + 2 * field].values[i], columns[3 + 2 * field].values[i]);
            if (!number) return std::nullopt;
            text += ' ' + *number;
        }
        text += '\n';
    }
    return text;
}

// ---- the fragment -------------------------------------------------------------------

const char* modeName(RunMode mode) { return mode == RunMode::toEnd ? "toEnd" : "step"; }

std::string damaged(Language language) {
    return say(language,
               "Ссылка повреждена: сеть в ней не читается (возможно, ссылка скопирована не "
               "полностью). Ничего не изменено.",
               "The link is damaged: its network cannot be read (perhaps the link was copied "
               "only in part). Nothing was changed.");
}

std::string wrongValue(Language language, std::string_view pair) {
    return say(language, "Ссылка повреждена: неверное значение ",
               "The link is damaged: the value ") +
           inQuotes(language, pair) +
           say(language, ". Ничего не изменено.", " is wrong. Nothing was changed.");
}

// One setting of the fragment taken into `settings`; whether its value is one it can have.
bool takeSetting(std::string_view key, std::string_view value, LinkSettings& settings) {
    // A key that no branch knows falls through to true, so the network's own keys and unfamiliar
    // ones are not counted as wrong. Where a setting is repeated, the later value stands.
    if (key == "precision") {
        if (value != "single" && value != "double") return false;
        settings.precision = value == "double" ? Precision::precise : Precision::single;
    } else if (key == "mode") {
        if (value != "step" && value != "toEnd") return false;
        settings.mode = value == "toEnd" ? RunMode::toEnd : RunMode::step;
    } else if (key == "lang") {
        settings.reportLanguage = languageNamed(value);
        if (!settings.reportLanguage) return false;
    } else if (key == "pass") {
        int pass = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pass);
        // from_chars stops at the first character it cannot use, so "12x" is caught only by
        // comparing `end`; a number too large for int shows in `error`.
        if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
            pass < 0 || value[0] == '+')
            return false;
        settings.pass = pass;
    }
    return true;
}

}  // namespace

// "a\r\nb\rc" becomes "a\nb\nc\n": a pair of carriage return and line feed counts as one line end.
// An empty text stays empty.
std::string linkedText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    if (!out.empty() && !out.ends_with('\n')) out += '\n';
    return out;
}

std::string linkData(std::string_view text) {
    const std::string linked = linkedText(text);
    std::string data = "net=" + toBase64Url(deflated(linked));
    // The packed form is offered only when unpacking restores the text to the byte; any other text
    // travels in the plain form.
    if (const auto pack = packed(linked); pack && unpacked(*pack) == linked) {
        std::string other = "pack=" + toBase64Url(deflated(*pack));
        // The key names are part of the lengths compared, and a tie keeps "net".
        if (other.size() < data.size()) data = std::move(other);
    }
    return data;
}

std::string networkLink(std::string_view pageAddress, std::string_view text,
                        const LinkSettings& settings) {
    // A fragment already in the page's address is dropped; without "#" the whole address is taken.
    std::string link(pageAddress.substr(0, pageAddress.find('#')));
    link += "#v=1&" + linkData(text);
    // Unset settings are left out, and so is pass 0, so the reader's settings keep their initial
    // values for them. The words written must be those takeSetting accepts.
    if (settings.precision)
        link += std::string("&precision=") +
                (*settings.precision == Precision::precise ? "double" : "single");
    if (settings.mode) link += std::string("&mode=") + modeName(*settings.mode);
    if (settings.reportLanguage)
        link += std::string("&lang=") + codeOfLanguage(*settings.reportLanguage);
    if (settings.pass > 0) link += "&pass=" + std::to_string(settings.pass);
    return link;
}

// A link without a network is `ok` with no text; one whose network fails has `ok` false and a
// message. The settings may be partly filled even then, so `ok` has to be looked at first.
OpenedLink readLink(std::string_view address, Language language) {
    OpenedLink link;
    // A fragment alone, or an address; an address without a fragment has none.
    std::string_view fragment = address;
    if (const std::size_t hash = address.find('#'); hash != std::string_view::npos)
        fragment = address.substr(hash + 1);
    else if (address.find("://") != std::string_view::npos)
        fragment = {};
    std::string_view version;
    std::string_view data;
    bool packedData = false;
    std::string wrong;
    for (std::size_t start = 0; start <= fragment.size();) {
        const std::size_t end = std::min(fragment.find('&', start), fragment.size());
        const std::string_view pair = fragment.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = pair.find('=');
        // A pair without "=" is all key, with an empty value.
        const std::string_view key = pair.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        if (key == "v") version = value;
        if (key == "net" || key == "pack") {
            // The value and its kind are set together, so if both keys appear the last one decides
            // both.
            data = value;
            packedData = key == "pack";
        }
        // The version alone counts as well: "v=1" with its data lost is reported as damaged, not
        // taken for a link without a network.
        if (key == "v" || key == "net" || key == "pack") link.carriesNetwork = true;
        // Only the first wrong pair is kept for the message, and no settings are taken after it.
        if (wrong.empty() && !takeSetting(key, value, link.settings)) wrong = pair;
    }
    link.ok = true;
    if (!link.carriesNetwork) return link;
    link.ok = false;
    // Judged before the data is decoded, since another version's data may not follow these rules.
    // A missing or non-numeric version is damage; other digits get the message about versions.
    if (version != "1") {
        link.message = version.empty() || !isDigits(version)
                           ? damaged(language)
                           : say(language, "Ссылка сделана более новой версией Korvel (v=",
                                 "The link was made by a newer Korvel (v=") +
                                 std::string(version) +
                                 say(language, "), а эта читает только v=1. Ничего не изменено.",
                                     "), and this one reads only v=1. Nothing was changed.");
        return link;
    }
    // Each step runs only if the one before it gave something; missing data becomes empty bytes,
    // which are no whole zlib stream.
    const auto bytes = fromBase64Url(data);
    std::optional<std::string> body = bytes ? inflated(*bytes) : std::nullopt;
    if (body && packedData) body = unpacked(*body);
    // Tab to carriage return (9 to 13) may appear in a text; the other bytes below 0x20 may not.
    const auto control = [](char c) {
        return static_cast<unsigned char>(c) < 0x20 && (c < '\t' || c > '\r');
    };
    if (!body || body->empty() || !isValidUtf8(*body) ||
        std::any_of(body->begin(), body->end(), control)) {
        link.message = damaged(language);
        return link;
    }
    // Comes after the check of the network, so damage there is reported first. One wrong setting
    // withholds the network as well.
    if (!wrong.empty()) {
        link.message = wrongValue(language, wrong);
        return link;
    }
    link.ok = true;
    link.text = std::move(*body);
    return link;
}

// "/usr/bin/" loses its slash and then "bin", so the page is looked for below "/usr/share".
std::string installedPageAddress(std::string_view programDirectory) {
    std::string path(programDirectory);
    while (path.size() > 1 && path.ends_with('/')) path.pop_back();
    // bin/ and share/ are siblings.
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) path.resize(slash);
    path += "/share/korvel/web/korvel.html";
    // A file:// address: every byte but the unreserved ones and "/" percent-encoded.
    std::string address = "file://";
    constexpr const char* hex = "0123456789ABCDEF";
    for (const char c : path) {
        // Unsigned, because the byte's halves index `hex`, and a negative char would index outside
        // it. A space becomes %20, and a two-byte UTF-8 letter two such groups.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '.' || c == '_' ||
            c == '~') {
            address += c;
        } else {
            address += '%';
            address += hex[byte >> 4U];
            address += hex[byte & 0xFU];
        }
    }
    return address;
}

// Copies the box's lines except those whose numbers the program's report lists as standing: with 2
// and 3 listed among five lines, 0, 1 and 4 remain.
std::string typedTextOf(const Program& program, const TextBox& box) {
    const std::vector<int> mine = program.report().standing();
    std::string text;
    std::size_t next = 0;
    for (int line = 0; line < box.count(); ++line) {
        // One cursor serves the whole walk, so the numbers must be ascending and without repeats;
        // one out of order would hold the cursor, and later listed lines would be copied as typed.
        if (next < mine.size() && mine[next] == line) {
            ++next;
            continue;
        }
        box.appendLine(line, text);
        text += '\n';
    }
    return text;
}

}  // namespace korvel
