/*
 * Builds the captions of a run's kept passes: the iteration, a middle dot, what the pass did and,
 * where the run ended, the status. timelineOf walks the history from the oldest kept pass to the
 * latest and calls passCaption on each record.
 */
#include "app/timeline.h"

#include "report/number_format.h"

namespace korvel {

namespace {

// "%1", "%2" of a pattern filled in order.
std::string filled(std::string pattern, const std::vector<std::string>& values) {
    // Runs from the last value down so that "%1" can't match the start of a "%10" still waiting to
    // be filled. Only a mark's first occurrence is replaced; an absent mark is skipped.
    for (std::size_t i = values.size(); i-- > 0;) {
        const std::string mark = "%" + std::to_string(i + 1);
        const std::size_t at = pattern.find(mark);
        if (at != std::string::npos) pattern.replace(at, mark.size(), values[i]);
    }
    return pattern;
}

}  // namespace

std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    } else if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xD0) {
        // А..П are D0 90..9F, their small forms D0 B0..BF; Р..Я are D0 A0..AF, small D1 80..8F.
        const unsigned char second = static_cast<unsigned char>(text[1]);
        // The lead byte stays: П, D0 9F, becomes п, D0 BF.
        if (second >= 0x90 && second <= 0x9F) {
            text[1] = static_cast<char>(second + 0x20);
        } else if (second >= 0xA0 && second <= 0xAF) {
            // Here the small letters lie under the next lead byte, so both bytes change: Р, D0 A0,
            // becomes р, D1 80. Other second bytes, such as that of Ё, D0 81, are left alone.
            text[0] = static_cast<char>(0xD1);
            text[1] = static_cast<char>(second - 0x20);
        }
    }
    return text;
}

template <typename Real>
std::string passCaption(const PassRecord<Real>& record, Language language,
                        const std::string& separator) {
    std::string what;
    // PassKind::end leaves what empty, so the status added below stands without a leading comma.
    // The walk is read only for paths and cycles, theta and its arc only for a potentials step.
    switch (record.kind) {
        case PassKind::none:
            what = say(language, "начало", "start");
            break;
        case PassKind::labelling:
            what = say(language, "прорыва нет", "no breakthrough");
            break;
        case PassKind::path:
            what = filled(say(language, "путь %1", "path %1"), {pathLine(record.walk)});
            break;
        case PassKind::cycle:
            what = filled(say(language, "цикл %1", "cycle %1"), {pathLine(record.walk)});
            break;
        case PassKind::potentialsStep:
            what = filled(say(language, "шаг потенциалов %1 дуга %2", "potentials step %1 arc %2"),
                          {fixed(record.theta, 8, 3, separator), integer(record.thetaArc)});
            break;
        case PassKind::end:
            break;
    }
    // The end of the run, in the status's words.
    if (record.ended()) {
        const std::string status = lowerFirst(statusOf(record.end, language));
        what += what.empty() ? status : ", " + status;
    }
    return std::to_string(record.iteration) + " · " + what;
}

template std::string passCaption(const PassRecord<float>&, Language, const std::string&);
template std::string passCaption(const PassRecord<double>&, Language, const std::string&);

Timeline timelineOf(const Program& program, Language language, const std::string& separator) {
    Timeline timeline;
    const int latest = program.latestPass();
    // With no pass kept, the default timeline goes back: first 0 and no captions.
    if (latest < 0) return timeline;
    timeline.first = program.firstPass();
    // The generic lambda lets one loop serve either number type. Captions are pushed in pass
    // order, so captions[i] belongs to pass first + i: with passes 5 to 7 kept, captions[2] is
    // pass 7.
    program.visitComputation([&](const auto& run) {
        for (int pass = timeline.first; pass <= latest; ++pass)
            timeline.captions.push_back(
                passCaption(run.history.entry(pass).record, language, separator));
    });
    return timeline;
}

}  // namespace korvel
