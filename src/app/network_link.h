// A link that carries a network: the page's address with the network text in
// its fragment (the part after "#", which a browser never sends to a server),
// and the settings to open it with. Every front makes and reads links here.
//
// The fragment, version 1:
//
//   #v=1&net=DATA&precision=single|double&mode=step|toEnd&lang=ru|en&pass=N
//
// - DATA is base64url (RFC 4648 §5: A-Z a-z 0-9 - _, no padding) of a zlib
//   stream (RFC 1950, deflate at level 9) of the network text, its lines ended
//   by LF. In place of `net`, `pack=DATA` holds the same stream of the packed
//   form below, taken when it is shorter.
// - precision, mode and lang: the precision the network is read in, the mode of
//   Continue and the language of the report; each may be left out (the page's
//   own choice stands).
// - pass: the passes made on opening, one press of Continue each, so that the
//   page shows pass N; left out, the run stands at its start.
// - Keys are separated by "&"; a key this version does not know is passed over.
//
// The packed form, for a text of a header and n arc lines, each of five fields
// parted by one blank, with nothing else, and every number written as plain
// digits (integers: `0` or a digit string without a leading zero; reals, an
// optional "-" and such digits, then optionally "." and at least one digit,
// at most 18 digits in all):
//   - unsigned LEB128 numbers ("varints"): m, n, S, T, the resource's shape and
//     its digit value;
//   - eight columns of n whole numbers each: arcFrom, arcTo, then the shapes and
//     the digit values of capacity, of price and of gain; first, for each column,
//     two varints, its least value and the bits B its values take, then all the
//     columns one after the other, each value less the column's least in B bits,
//     least significant bit first, packed from the lowest bit of each byte; the
//     last byte filled with zero bits.
// A real's shape is 2 × (its decimals), + 1 when negative; its digit value is its
// digits without the point, read as a whole number (the leading zeros of a
// fraction come back from the decimals). Six-digit numbers so take 20 bits
// each, and 150 arcs of them fit in 2,000 characters. The whole is deflated as
// the text is.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/controls.h"
#include "app/precision.h"
#include "network/language.h"
#include "network/outcome.h"

namespace korvel {

class Program;
class TextBox;

struct LinkSettings {
    std::optional<Precision> precision;
    std::optional<RunMode> mode;
    std::optional<Language> reportLanguage;
    int pass = 0;  // the passes made on opening; 0 for none
};

// The network text as a link carries it: each line ended by LF (CR LF and CR
// alone become LF), the last one too.
std::string linkedText(std::string_view text);

// `pageAddress` without any fragment of its own, then the fragment above.
std::string networkLink(std::string_view pageAddress, std::string_view text,
                        const LinkSettings& settings = {});

// The network part of the fragment alone: "net=…" or "pack=…", whichever is shorter.
std::string linkData(std::string_view text);

struct OpenedLink : Outcome {
    bool carriesNetwork = false;  // the fragment is a link's at all (it has v, net or pack)
    std::string text;             // the network text, when ok
    LinkSettings settings;
};

// Reads an address, or its fragment alone (with or without the "#"). One that
// is not a link's is ok and carries no network; a link that cannot be read
// is refused with the reason in the language, and nothing in it is taken.
OpenedLink readLink(std::string_view address, Language language = Language::russian);

// The page the package installs beside the program, share/korvel/web/korvel.html
// (the page in one file, which works opened from a file), as a file:// address.
// `programDirectory` is the folder of the running program (bin/).
std::string installedPageAddress(std::string_view programDirectory);

// What a link of the program's box carries: the box without the lines the
// program appended.
std::string typedTextOf(const Program& program, const TextBox& box);

}  // namespace korvel
