// Practice: the student says what the coming pass will do, part by part, and
// the program grades each part against the pass it then runs. The parts are
// named by the keys of korvel-cli's trace, so that a trace line is itself a
// full answer and a file of them a batch of answers; every front grades here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/driver.h"
#include "network/language.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

class Program;

// A part's value as the pass gives it.
struct PartValue {
    enum class Type { integer, real, integers, reals, word };
    Type type = Type::integer;
    std::vector<double> numbers;  // one for an integer or a real, the entries of a list
    std::string word;
    bool operator==(const PartValue&) const = default;
};

struct PassPart {
    std::string key;
    PartValue value;
};

// Every part of a pass, in the trace's order: the state it left (iteration,
// kind, status, totals, the cost of the flows, arc flows, potentials), then
// what it did (`pathArcs`, `theta`, `thetaArc`; `labelArcs` of nodes 0..m-1
// after a labelling, `cycleNode`, the `amount` taken from the source and the
// `limitArc` that limited it, 0 the resource). `status` is the status the pass leaves.
template <typename Real>
std::vector<PassPart> passParts(const Tables<Real>& after, const PassRecord<Real>& record,
                                const std::string& status);

extern template std::vector<PassPart> passParts(const Tables<float>&, const PassRecord<float>&,
                                                const std::string&);
extern template std::vector<PassPart> passParts(const Tables<double>&, const PassRecord<double>&,
                                                const std::string&);

// How a number the student wrote was read.
enum class NumberForm { none, integer, decimal, fraction, product };
const char* numberFormName(NumberForm form);  // "integer", "decimal", "fraction", "product"

struct ReadNumber {
    bool ok = false;
    long double value = 0;
    NumberForm form = NumberForm::none;
};

// "6.667", "6,667", "20/3", "0.9*1.2" (also × and ·), "-1": blanks aside.
ReadNumber readNumber(std::string_view text);

// A student's answer to one part: the text of a value, or of each entry of a list.
struct PartAnswer {
    std::string key;
    std::vector<std::string> items;
    bool list = false;
};

struct PartGrade {
    std::string key;
    bool right = false;
    NumberForm form = NumberForm::none;  // of a number read (the first entry read so for a list)
    std::string expected;                // the right value in the report's form ("—": none)
    std::optional<PartValue> value;      // the right value; none where the pass has no such part
    std::string hint;                    // for a wrong part: what to look at
    std::vector<int> wrongArcs;          // arcs the answer named wrongly, for the picture
    std::vector<int> wrongNodes;         // nodes whose answer is wrong
};

struct PassGrade {
    int iteration = 0;
    std::vector<PartGrade> parts;
    int right() const;
    bool allRight() const { return right() == static_cast<int>(parts.size()); }
};

// Grades the answers to the pass that left `after` with `record`: a number is
// right when it equals the pass's to the report's three decimals (integers,
// arcs and nodes exactly), a list when every entry is; a key the pass has not
// is wrong with no value. Hints and expected values in the language, numbers
// with `separator`.
template <typename Real>
PassGrade gradePass(const Tables<Real>& after, const PassRecord<Real>& record,
                    const std::string& status, const std::vector<PartAnswer>& answers,
                    Language language = Language::russian, std::string_view separator = ".");

extern template PassGrade gradePass(const Tables<float>&, const PassRecord<float>&,
                                    const std::string&, const std::vector<PartAnswer>&, Language,
                                    std::string_view);
extern template PassGrade gradePass(const Tables<double>&, const PassRecord<double>&,
                                    const std::string&, const std::vector<PartAnswer>&, Language,
                                    std::string_view);

// The coming pass of the program's computation, run on a copy: what Continue
// will do, for grading before it is shown. Nothing when nothing is to run.
struct ComingPass {
    int iteration = 0;
    PassKind kind = PassKind::none;
    bool ended = false;
    std::vector<PassPart> parts;
};
std::optional<ComingPass> comingPass(const Program& program);

// The parts a front asks about a pass, of those it has: what it did (the
// outcome `kind` always), the input and output where the flow changed or the
// run ended, the total cost at the end.
std::vector<std::string> askedParts(const ComingPass& pass);

// Grades answers to the coming pass of the program (the same as gradePass on
// the pass when it has run); nothing when nothing is to run.
std::optional<PassGrade> gradeComingPass(const Program& program,
                                         const std::vector<PartAnswer>& answers, Language language,
                                         std::string_view separator);

// What a front's practice panel says, in the language: a part's caption, the
// outcomes to choose from in a phase (labelling or the potentials) with the
// trace's names, and a graded part in words ("верно", "неверно: " and the
// hint, the form a number was read in) and its answer when asked for.
struct OutcomeChoice {
    std::string kind;  // as the trace names it
    std::string caption;
};
std::string partCaption(std::string_view key, Language language = Language::russian);
std::vector<OutcomeChoice> outcomeChoices(bool labellingPhase,
                                          Language language = Language::russian);
// The keys a panel asks in a phase, in its order.
std::vector<std::string> panelParts(bool labellingPhase);
std::string gradeWords(const PartGrade& grade, Language language = Language::russian);
std::string answerWords(const PartGrade& grade, Language language = Language::russian);

// The record of a practice run: each pass's first grading counts for the
// score, later tries do not; Back and Repeat leave it as it is, another
// network read starts it again.
class PracticeRecord {
  public:
    // Records a grading; returns whether it was the pass's first.
    bool graded(const PassGrade& grade);
    bool answered(int iteration) const { return first_.count(iteration) != 0; }
    void reset() { first_.clear(); }
    bool empty() const { return first_.empty(); }

    int passes() const { return static_cast<int>(first_.size()); }
    int passesRight() const;
    int parts() const;
    int partsRight() const;
    // "Самостоятельно: 18 из 22 проходов, 61 из 70 ответов"; empty when nothing was answered.
    std::string scoreLine(Language language = Language::russian) const;

  private:
    std::map<int, PassGrade> first_;  // by iteration
};

// The teacher's choice of the parts asked, from a note line of the network
// text (after its last arc):
//     # practice: kind labelArcs @ 1-3, 5; theta thetaArc @ 2
// rules parted by ";", each the trace's keys of the parts, and after "@" the
// passes it asks them at (ranges and single passes; none: at every pass).
// Without such a line every part is asked at every pass.
struct PracticePlan {
    struct Rule {
        std::vector<std::string> keys;
        std::vector<std::pair<int, int>> passes;  // from, to; none: every pass
    };
    std::vector<Rule> rules;
    bool asks(std::string_view key, int pass) const;
};
// The plan of the first "# practice:" line of the box; every part where none stands.
PracticePlan practicePlanOf(const TextBox& box);

// The answers typed into the fields of panelParts(labelling): key and text, a
// list's entries parted by blanks, commas or semicolons; with the parts the
// coming pass asks (a field left empty is a wrong answer) and any other filled
// in, of those the plan asks at the pass.
std::vector<PartAnswer> typedAnswers(const Program& program, bool labelling,
                                     const std::vector<std::pair<std::string, std::string>>& typed,
                                     const PracticePlan& plan = {});

// A practice run as a front drives it: the parts to answer for the coming
// pass, the typed answers graded before it runs, and when it may run (all
// right, the answers shown, or a second try). The window's panel and the
// page's both hold one.
class Practice {
  public:
    // Called when the program changed; whether a new pass is to be answered
    // (its tries start again). With the box, a network just read takes the
    // plan of its practice line.
    bool follow(const Program& program, const TextBox* box = nullptr);
    // The fields a panel shows for the coming pass: panelParts() of its phase
    // that the plan asks at it; none: the pass is not asked and runs ungraded.
    std::vector<std::string> panelKeys() const;
    const PracticePlan& plan() const { return plan_; }
    // The pass to be answered: 0 when none is to run.
    int coming() const { return coming_; }
    bool labelling() const { return labelling_; }
    // Grades the typed answers (typedAnswers) to the coming pass; whether it may run now.
    bool grade(const Program& program,
               const std::vector<std::pair<std::string, std::string>>& typed, Language language,
               std::string_view separator);
    // The answers of the last grading asked for ("Показать"); the pass may run.
    void reveal() { revealed_ = true; }
    bool revealed() const { return revealed_; }
    // Whether "Показать" has anything to show: a grading with mistakes, not yet shown.
    bool revealable() const {
        return last_ && last_->iteration == coming_ && !last_->allRight() && !revealed_ && !runs_;
    }
    // The last grading, and whether it let the pass run.
    const std::optional<PassGrade>& last() const { return last_; }
    bool letRun() const { return runs_; }
    // The arcs and nodes the last grading found named wrongly ("arc-3", "node-1").
    std::vector<std::string> mistakes() const;
    const PracticeRecord& record() const { return record_; }

  private:
    PracticeRecord record_;
    PracticePlan plan_;
    std::optional<PassGrade> last_;
    int coming_ = 0;
    bool labelling_ = true;
    int tries_ = 0;
    int runsSeen_ = 0;     // the program's runs started when last followed
    std::string network_;  // the network those runs read
    bool revealed_ = false;
    bool runs_ = false;
};

// Appends the record's score line to the program's report, in its language,
// where anything was answered: a report saved after it carries the score.
void writeScore(Program& program, const PracticeRecord& record);

}  // namespace korvel
