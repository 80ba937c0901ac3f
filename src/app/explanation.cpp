/*
 * Turns the record of one pass into sentences, together with the places in the text where arcs,
 * nodes and the resource are named. explainPass builds a PassStory, whose tell() picks the parts
 * by the kind of pass and hands back the finished Explanation. PassStory decides what is said; the
 * Teller it holds joins the pieces into a sentence, notes the spans, and turns them into
 * whole-text offsets when end() closes the sentence. The model from before the pass is optional:
 * without it the old values and the class changes are left out.
 */
#include "app/explanation.h"

#include <cmath>

#include "app/verdict.h"
#include "report/number_format.h"

namespace korvel {

// Returns the first span marked as the limit, or null when there is none. A potentials step that
// also stops the computation can mark its arc twice, in thetaArc() and again in ending(); the
// first mark wins. The pointer leads into spans, so it is valid only while that vector lives
// unchanged.
const ExplanationSpan* Explanation::limit() const {
    for (const ExplanationSpan& span : spans)
        if (span.limit) return &span;
    return nullptr;
}

namespace {

// Writes sentences and marks the arcs and nodes in them as it goes.
class Teller {
  public:
    // The separator is kept as a view, not copied, so the characters behind it must outlive the
    // teller.
    Teller(std::string_view separator, Language language)
        : separator_(separator), language_(language) {}

    Teller& text(std::string_view words) {
        sentence_ += words;
        return *this;
    }
    // The words in the teller's language.
    Teller& text(const char* russian, const char* english) {
        return text(say(language_, russian, english));
    }
    // Marks the word and the number together, so the span covers "arc 7" whole, while arcNumber()
    // and node() mark the number alone.
    Teller& arc(int j, bool limit = false) {
        return mark(ExplanationSpan::Kind::arc, j, say(language_, "дуга ", "arc ") + integer(j),
                    limit);
    }
    // "дуги"/"дугу"/"дугой" forms are the caller's: this marks the number alone.
    Teller& arcNumber(int j) { return mark(ExplanationSpan::Kind::arc, j, integer(j), false); }
    Teller& node(int v) { return mark(ExplanationSpan::Kind::node, v, integer(v), false); }
    Teller& resource(bool limit) {
        return mark(ExplanationSpan::Kind::resource, 0,
                    say(language_, "ресурс источника", "the source's resource"), limit);
    }
    // Amounts and steps as the report's flow and step lines write them; totals
    // as its totals; rates, potentials and reduced costs as its rows.
    Teller& amount(Ext x) { return text(fixed(x, 8, 5, separator_)); }
    Teller& total(Ext x) { return text(fixed(x, 10, 3, separator_)); }
    Teller& row(Ext x) { return text(fixed(x, 8, 3, separator_)); }
    // Closes the sentence and adds it to the text. Spans are recorded with offsets inside their
    // own sentence, so they move by the length of the text before it plus one for the joining
    // space: after 40 bytes of text, a span at 5 ends up at 46. The shift must be worked out
    // before the space and the sentence are appended. Offsets and lengths count bytes, not
    // characters, which matters for Cyrillic in UTF-8. With nothing written it does nothing, so a
    // repeated call adds no empty sentence.
    void end() {
        if (sentence_.empty()) return;
        std::size_t offset = out_.text.empty() ? 0 : out_.text.size() + 1;
        for (ExplanationSpan& span : pending_) span.begin += offset;
        out_.spans.insert(out_.spans.end(), pending_.begin(), pending_.end());
        pending_.clear();
        if (!out_.text.empty()) out_.text += ' ';
        out_.text += sentence_;
        out_.sentences.push_back(std::move(sentence_));
        // A moved-from string has an unspecified value, so it is cleared before the next sentence
        // starts.
        sentence_.clear();
    }
    Explanation take() {
        end();
        return std::move(out_);
    }

  private:
    // The span begins at the sentence's length before the words are appended, so it has to be
    // recorded first; the other way round it would point past the name.
    Teller& mark(ExplanationSpan::Kind kind, int number, const std::string& words, bool limit) {
        pending_.push_back(ExplanationSpan{kind, number, sentence_.size(), words.size(), limit});
        sentence_ += words;
        return *this;
    }

    std::string_view separator_;
    Language language_;
    std::string sentence_;
    std::vector<ExplanationSpan> pending_;
    Explanation out_;
};

const char* className(ArcClass c) {
    switch (c) {
        case ArcClass::above:
            return "-1";
        case ArcClass::below:
            return "1";
        case ArcClass::zero:
            break;
    }
    return "0";
}

template <typename Real>
class PassStory {
  public:
    // The models are held by reference and pointer, and record_ and net_ refer into pass, so both
    // models must outlive the story. explainPass keeps to this by building and using it in one
    // expression.
    PassStory(const PassModel<Real>& pass, const PassModel<Real>* before,
              std::string_view separator, const EndVerdict* verdict, Language language)
        : pass_(pass),
          before_(before),
          verdict_(verdict),
          record_(pass.record),
          net_(pass.tables.network),
          language_(language),
          say_(separator, language) {}

    // A pass of kind none gives an empty explanation, without a look at the ending. A path or a
    // cycle is told after its labelling, since the labels are what led to it. A pass of kind end
    // has no part of its own, so just the ending speaks. The ending comes last, on top of any
    // earlier part: a path that uses up the resource gets both.
    Explanation tell() {
        switch (record_.kind) {
            case PassKind::none:
                return say_.take();
            case PassKind::labelling:
                labelling();
                break;
            case PassKind::path:
            case PassKind::cycle:
                labelling();
                flowChange();
                break;
            case PassKind::potentialsStep:
                potentialsStep();
                break;
            case PassKind::end:
                break;
        }
        if (record_.ended()) ending();
        return say_.take();
    }

  private:
    // Labels count only below labelCount; beyond it the answer is 0, no label. The index
    // nodeCount, one past the last node, is asked for too: on a cycle pass it holds the arc that
    // closes the cycle.
    int labelOf(int v) const { return v < record_.labelCount ? record_.labelArc[v] : 0; }

    void labelling() {
        say_.text("Разметка от источника (узел ", "Labelling from the source (node ")
            .node(net_.source)
            .text(") по дугам класса 0: ", ") over the arcs of class 0: ");
        // Picks the joiner: the first labelled node opens the list and later ones follow a comma,
        // as in "labelled node 1 by arc 2, node 3 by arc 5". The fallback wording after the loop
        // counts on the source having no positive label.
        bool any = false;
        for (int v = 0; v < net_.nodeCount; ++v) {
            const int j = labelOf(v);
            if (j <= 0) continue;
            say_.text(any ? say(language_, ", узел ", ", node ")
                          : say(language_, "метку получили узел ", "labelled node "))
                .node(v)
                .text(" по дуге ", " by arc ")
                .arcNumber(j);
            any = true;
        }
        if (!any)
            say_.text("ни один узел, кроме источника, метки не получил",
                      "labelled no node but the source");
        say_.text(".");
        say_.end();
        if (record_.kind == PassKind::labelling) {
            say_.text("Сток (узел ", "The sink (node ")
                .node(net_.sink)
                .text(
                    ") не достигнут и поглощающий цикл не найден: по дугам класса 0 поток больше "
                    "не увеличить, "
                    "нужно изменить потенциалы.",
                    ") is not reached and no absorbing cycle is found: the arcs of class 0 can "
                    "carry no more flow, so the potentials must change.");
        } else if (record_.kind == PassKind::path) {
            say_.text("Метка дошла до стока (узел ", "The labels reached the sink (node ")
                .node(net_.sink)
                .text("): поток можно увеличить вдоль пути.",
                      "): the flow can be augmented along the path.");
        } else {
            say_.text("Дуга ", "Arc ")
                .arcNumber(labelOf(net_.nodeCount))
                .text(" замыкает поглощающий цикл в узле ", " closes an absorbing cycle at node ")
                .node(record_.cycleNode)
                .text(": цикл теряет часть потока, который идет по нему.",
                      ": the cycle loses part of the flow that goes round it.");
        }
        say_.end();
    }

    // The walk runs from the end of the path back to the source; told here in
    // reading order: from the source on, and a cycle from the node where it closes.
    void route(int first, int last, int startNode) {
        // Steps are stored from the far end back, so the loop counts down. With steps[0] = node 4
        // by arc 5, steps[1] = node 3 by arc 2 and start node 0, route(0, 1, 0) writes "0 → (arc
        // 2) → 3 → (arc 5) → 4". A step whose node equals nodeCount stands for the closing of a
        // cycle and is shown as cycleNode, because no real node has that number.
        say_.node(startNode);
        for (int i = last; i >= first; --i) {
            const WalkStep& step = record_.walk.steps[i];
            const int reached = step.node == net_.nodeCount ? record_.cycleNode : step.node;
            say_.text(" → (дуга ", " → (arc ").arcNumber(step.arc).text(") → ").node(reached);
        }
    }

    // Tells the route, the amounts, what limited them and the new totals, in that order. pathFlow
    // has two readings: on a path it is what reached the sink, on a cycle what came back to
    // cycleNode.
    void flowChange() {
        const FlowWalk<Real>& walk = record_.walk;
        // Gives the node that step i leaves from. As the steps run backwards, that is the node
        // reached by the next step in the array, or lastNode after the final one.
        const auto nodeAfter = [&](int i) {
            return i + 1 < walk.stepCount ? walk.steps[i + 1].node : walk.lastNode;
        };
        if (record_.kind == PassKind::path) {
            say_.text("Путь от источника к стоку: ", "The path from the source to the sink: ");
            route(0, walk.stepCount - 1, walk.lastNode);
            say_.text(".");
        } else {
            // Finds where the walk splits into the cycle and the path leading to it. Say nodeCount
            // is 6, cycleNode 3, lastNode 0, and the steps reach nodes 6, 4 and 3. Step 0 leaves
            // from 4, so the search goes on; step 1 leaves from 3, so closing is 1. Steps 1 and 0
            // are then told as the cycle, and step 2 as the path from the source to node 3.
            int closing = 0;  // the last step of the walk round the cycle
            while (closing + 1 < walk.stepCount && nodeAfter(closing) != record_.cycleNode)
                ++closing;
            say_.text("Цикл от узла, где он замыкается: ",
                      "The cycle from the node where it closes: ");
            route(0, closing, record_.cycleNode);
            // If the cycle takes up the whole walk, no steps are left for a path from the source
            // and that clause is dropped.
            if (closing + 1 < walk.stepCount) {
                say_.text("; поток приходит в узел ", "; the flow reaches node ")
                    .node(record_.cycleNode)
                    .text(" от источника по пути ", " from the source by the path ");
                route(closing + 1, walk.stepCount - 1, walk.lastNode);
            }
            say_.text(".");
        }
        say_.end();
        say_.text("Из источника вошло ", "The source sent ").amount(walk.taken);
        if (record_.kind == PassKind::path)
            say_.text(", в сток пришло ", ", the sink received ")
                .amount(record_.pathFlow)
                .text(".");
        else
            say_.text(", по циклу в узел ", ", and round the cycle node ")
                .node(record_.cycleNode)
                .text(" вернулось ", " got back ")
                .amount(record_.pathFlow)
                .text(".");
        say_.end();
        // Arcs are numbered from 1 while the rows start at 0, so arc 7 is read from row 6. Without
        // a limiting arc the change is put down to the source's resource. The row describes the
        // state after the change, so full or empty tells which bound was reached; any other state
        // gets the general wording.
        if (record_.limitArc > 0) {
            const ArcRow<Real>& row = pass_.arcs[static_cast<std::size_t>(record_.limitArc - 1)];
            say_.text("Величину изменения ограничила ", "The change was limited by ")
                .arc(record_.limitArc, true);
            if (row.flowState == FlowState::full)
                say_.text(": она заполнена до пропускной способности ",
                          ": it is filled to its capacity ")
                    .row(row.capacity)
                    .text(".");
            else if (row.flowState == FlowState::empty)
                say_.text(": поток по ней снят до нуля.", ": its flow is taken down to zero.");
            else
                say_.text(": в ней не осталось запаса для большего потока.",
                          ": it has no room left for more flow.");
        } else {
            say_.text("Величину изменения ограничил ", "The change was limited by ")
                .resource(true)
                .text(": взято все, что от него оставалось.",
                      ": all that was left of it is taken.");
        }
        say_.end();
        const Solution<Real>& sol = pass_.tables.solution;
        say_.text("Теперь вход ", "The input is now ")
            .total(sol.inputFlow)
            .text(", выход ", ", the output ")
            .total(sol.outputFlow)
            .text(".");
        say_.end();
    }

    void potentialsStep() {
        say_.text("Шаг потенциалов θ = ", "Potentials step θ = ").amount(record_.theta).text(".");
        say_.end();
        say_.text(
            "Потенциалы размеченных узлов сдвинулись на θ, умноженное на скорость узла (1 / "
            "усиление метки): ",
            "The potentials of the labelled nodes moved by θ times the node's rate (1 / the "
            "label's gain): ");
        bool any = false;
        for (int v = 0; v < net_.nodeCount; ++v) {
            // The rate is read from the scratch tables, so the model must still hold the scratch
            // of this very pass. A rate of exactly 0 means the node stayed where it was, and it is
            // left out. For a label gain of 0.5 the rate is 2, and θ = 3 moves the potential by 6.
            const Real rate = pass_.tables.scratch.nodeDelta[v];
            if (rate == 0) continue;
            say_.text(any ? say(language_, "; узел ", "; node ") : say(language_, "узел ", "node "))
                .node(v)
                .text(" — скорость ", " — rate ")
                .row(rate)
                .text(", потенциал ", ", potential ");
            if (before_ != nullptr) say_.row(before_->tables.solution.nodePotential[v]).text(" → ");
            say_.row(pass_.tables.solution.nodePotential[v]);
            any = true;
        }
        if (!any) say_.text("ни один", "none");
        say_.text(
            ". Остальные потенциалы не изменились, а дуги меток сохраняют приведенную стоимость "
            "0.",
            ". The other potentials did not change, and the arcs of the labels keep their reduced "
            "cost 0.");
        say_.end();
        thetaArc();
        classChanges();
    }

    // Needs a real arc number in the record: with an earlier model, j - 1 indexes its rows, while
    // arcShift is indexed by j itself. The shift or reduced cost shown is the one from before the
    // step, since the step brings it to zero. Without that model the number is left out and the
    // sentence still reads whole.
    void thetaArc() {
        const int j = record_.thetaArc;
        say_.text("θ ограничивает ", "θ is limited by ").arc(j, true);
        if (record_.thetaByShift) {
            say_.text(": она заполнена при приведенной стоимости 0, и при этом шаге ее сдвиг ",
                      ": it is full at reduced cost 0, and with this step its shift ");
            if (before_ != nullptr) say_.row(before_->tables.solution.arcShift[j]).text(" ");
            say_.text(
                "возвращается к нулю; дальше заполненная дуга получила бы приведенную стоимость "
                "больше 0.",
                "returns to zero; a longer step would give the full arc a reduced cost above 0.");
        } else {
            say_.text(": ее приведенная стоимость ", ": its reduced cost ");
            if (before_ != nullptr)
                say_.row(before_->arcs[static_cast<std::size_t>(j - 1)].reducedCost).text(" ");
            say_.text("при этом шаге доходит до 0, и следующая разметка сможет пройти по ней.",
                      "reaches 0 with this step, and the next labelling can pass over it.");
        }
        say_.end();
    }

    // Compares the rows of the two models by position, so both must list the arcs in the same
    // order; the double bound keeps the index inside the shorter list. The result reads like "Arcs
    // changing class: 4 (1 → 0), 7 (0 → -1)." With no earlier model nothing is said, since "no arc
    // changes class" would be a claim without grounds.
    void classChanges() {
        if (before_ == nullptr) return;
        bool any = false;
        for (std::size_t i = 0; i < pass_.arcs.size() && i < before_->arcs.size(); ++i) {
            const ArcClass was = before_->arcs[i].arcClass;
            const ArcClass now = pass_.arcs[i].arcClass;
            if (was == now) continue;
            say_.text(any ? ", " : say(language_, "Класс меняют дуги: ", "Arcs changing class: "))
                .arcNumber(pass_.arcs[i].arc)
                .text(" (")
                .text(className(was))
                .text(" → ")
                .text(className(now))
                .text(")");
            any = true;
        }
        say_.text(any ? "."
                      : say(language_, "Ни одна дуга не меняет класс.", "No arc changes class."));
        say_.end();
    }

    void ending() {
        switch (record_.end) {
            case EndReason::resourceUsed:
                say_.text("Ресурс источника исчерпан: расчет окончен.",
                          "The source's resource is used up: the computation is over.");
                break;
            case EndReason::finished:
                say_.text(
                    "Шаг потенциалов не ограничивает ни одна дуга: к стоку больше ничего нельзя "
                    "довести ни "
                    "по какой цене, поток оптимален, расчет окончен.",
                    "No arc limits the potentials step: nothing more can reach the sink at any "
                    "price, the flow is optimal, the computation is over.");
                break;
            case EndReason::stopped:
                // The order of the tests matters. A run of idle passes is reported first, whatever
                // the last pass did; then a flow change that moved neither total; what remains is
                // taken to be a potentials step too small to change a stored value, and that
                // branch names thetaArc.
                if (record_.noProgress) {
                    say_.text("Расчет остановлен: ", "Computation stopped: ")
                        .text(integer(idlePassLimit))
                        .text(" итераций подряд не сдвинули ни потенциал, ни поток.",
                              " iterations in a row moved no potential and no flow.");
                } else if (record_.changedFlow()) {
                    say_.text(
                        "Изменение потока не сдвинуло ни вход, ни выход: следующая разметка нашла "
                        "бы его снова, "
                        "расчет остановлен.",
                        "The flow change moved neither the input nor the output: the next "
                        "labelling would find it again, the computation is stopped.");
                } else {
                    say_.text("Шаг потенциалов θ = ", "The potentials step θ = ")
                        .amount(record_.theta)
                        .text(" (его ограничивает ", " (limited by ")
                        .arc(record_.thetaArc, true)
                        .text(
                            ") не сдвигает ни одного хранимого значения: повторять его "
                            "бессмысленно, "
                            "расчет остановлен.",
                            ") moves no stored value: repeating it is pointless, the computation "
                            "is stopped.");
                }
                break;
            case EndReason::none:
                return;
        }
        say_.end();
        // The verdict is optional, so the ending can stand without one. Empty words from
        // verdictText mean a right answer with nothing to add, and they are replaced by a plain
        // statement that the solution is optimal; otherwise the sentence would break off after the
        // colon.
        if (verdict_ == nullptr) return;
        // The verdict's own words, as korvel-cli and the status bar give them.
        const std::string words = verdictText(*verdict_, language_);
        if (words.empty())
            say_.text("Вердикт: решение оптимально.", "Verdict: the solution is optimal.");
        else
            say_.text("Вердикт: ", "Verdict: ").text(words).text(".");
        say_.end();
    }

    const PassModel<Real>& pass_;
    const PassModel<Real>* before_;
    const EndVerdict* verdict_;
    const PassRecord<Real>& record_;
    const Network<Real>& net_;
    Language language_;
    Teller say_;
};

}  // namespace

template <typename Real>
Explanation explainPass(const PassModel<Real>& pass, const PassModel<Real>* before,
                        std::string_view separator, const EndVerdict* verdict, Language language) {
    return PassStory<Real>(pass, before, separator, verdict, language).tell();
}

// The template's body is in this source file, so callers elsewhere can link only against the
// instantiations listed here, float and double. Another number type needs its own line.
template Explanation explainPass(const PassModel<float>&, const PassModel<float>*, std::string_view,
                                 const EndVerdict*, Language);
template Explanation explainPass(const PassModel<double>&, const PassModel<double>*,
                                 std::string_view, const EndVerdict*, Language);

}  // namespace korvel
