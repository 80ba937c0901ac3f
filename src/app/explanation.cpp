#include "app/explanation.h"

#include <cmath>

#include "app/verdict.h"
#include "report/number_format.h"

namespace korvel {

const ExplanationSpan* Explanation::limit() const {
    for (const ExplanationSpan& span : spans)
        if (span.limit) return &span;
    return nullptr;
}

namespace {

// Writes sentences and marks the arcs and nodes in them as it goes.
class Teller {
  public:
    explicit Teller(std::string_view separator) : separator_(separator) {}

    Teller& text(std::string_view words) {
        sentence_ += words;
        return *this;
    }
    Teller& arc(int j, bool limit = false) {
        return mark(ExplanationSpan::Kind::arc, j, "дуга " + integer(j), limit);
    }
    // "дуги"/"дугу"/"дугой" forms are the caller's: this marks the number alone.
    Teller& arcNumber(int j) { return mark(ExplanationSpan::Kind::arc, j, integer(j), false); }
    Teller& node(int v) { return mark(ExplanationSpan::Kind::node, v, integer(v), false); }
    Teller& resource(bool limit) {
        return mark(ExplanationSpan::Kind::resource, 0, "ресурс источника", limit);
    }
    // Amounts and steps as the report's flow and step lines write them; totals
    // as its totals; rates, potentials and reduced costs as its rows.
    Teller& amount(Ext x) { return text(fixed(x, 8, 5, separator_)); }
    Teller& total(Ext x) { return text(fixed(x, 10, 3, separator_)); }
    Teller& row(Ext x) { return text(fixed(x, 8, 3, separator_)); }
    void end() {
        if (sentence_.empty()) return;
        std::size_t offset = out_.text.empty() ? 0 : out_.text.size() + 1;
        for (ExplanationSpan& span : pending_) span.begin += offset;
        out_.spans.insert(out_.spans.end(), pending_.begin(), pending_.end());
        pending_.clear();
        if (!out_.text.empty()) out_.text += ' ';
        out_.text += sentence_;
        out_.sentences.push_back(std::move(sentence_));
        sentence_.clear();
    }
    Explanation take() {
        end();
        return std::move(out_);
    }

  private:
    Teller& mark(ExplanationSpan::Kind kind, int number, const std::string& words, bool limit) {
        pending_.push_back(ExplanationSpan{kind, number, sentence_.size(), words.size(), limit});
        sentence_ += words;
        return *this;
    }

    std::string_view separator_;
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
    PassStory(const PassModel<Real>& pass, const PassModel<Real>* before,
              std::string_view separator, const EndVerdict* verdict)
        : pass_(pass),
          before_(before),
          verdict_(verdict),
          record_(pass.record),
          net_(pass.tables.network),
          say_(separator) {}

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
    int labelOf(int v) const { return v < record_.labelCount ? record_.labelArc[v] : 0; }

    void labelling() {
        say_.text("Разметка от источника (узел ").node(net_.source).text(") по дугам класса 0: ");
        bool any = false;
        for (int v = 0; v < net_.nodeCount; ++v) {
            const int j = labelOf(v);
            if (j <= 0) continue;
            say_.text(any ? ", узел " : "метку получили узел ")
                .node(v)
                .text(" по дуге ")
                .arcNumber(j);
            any = true;
        }
        if (!any) say_.text("ни один узел, кроме источника, метки не получил");
        say_.text(".");
        say_.end();
        if (record_.kind == PassKind::labelling) {
            say_.text("Сток (узел ")
                .node(net_.sink)
                .text(
                    ") не достигнут и поглощающий цикл не найден: по дугам класса 0 поток больше "
                    "не увеличить, "
                    "нужно изменить потенциалы.");
        } else if (record_.kind == PassKind::path) {
            say_.text("Метка дошла до стока (узел ")
                .node(net_.sink)
                .text("): поток можно увеличить вдоль пути.");
        } else {
            say_.text("Дуга ")
                .arcNumber(labelOf(net_.nodeCount))
                .text(" замыкает поглощающий цикл в узле ")
                .node(record_.cycleNode)
                .text(": цикл теряет часть потока, который идет по нему.");
        }
        say_.end();
    }

    // The walk runs from the end of the path back to the source; told here in
    // reading order: from the source on, and a cycle from the node where it closes.
    void route(int first, int last, int startNode) {
        say_.node(startNode);
        for (int i = last; i >= first; --i) {
            const WalkStep& step = record_.walk.steps[i];
            const int reached = step.node == net_.nodeCount ? record_.cycleNode : step.node;
            say_.text(" → (дуга ").arcNumber(step.arc).text(") → ").node(reached);
        }
    }

    void flowChange() {
        const FlowWalk<Real>& walk = record_.walk;
        const auto nodeAfter = [&](int i) {
            return i + 1 < walk.stepCount ? walk.steps[i + 1].node : walk.lastNode;
        };
        if (record_.kind == PassKind::path) {
            say_.text("Путь от источника к стоку: ");
            route(0, walk.stepCount - 1, walk.lastNode);
            say_.text(".");
        } else {
            int closing = 0;  // the last step of the walk round the cycle
            while (closing + 1 < walk.stepCount && nodeAfter(closing) != record_.cycleNode)
                ++closing;
            say_.text("Цикл от узла, где он замыкается: ");
            route(0, closing, record_.cycleNode);
            if (closing + 1 < walk.stepCount) {
                say_.text("; поток приходит в узел ")
                    .node(record_.cycleNode)
                    .text(" от источника по пути ");
                route(closing + 1, walk.stepCount - 1, walk.lastNode);
            }
            say_.text(".");
        }
        say_.end();
        say_.text("Из источника вошло ").amount(walk.taken);
        if (record_.kind == PassKind::path)
            say_.text(", в сток пришло ").amount(record_.pathFlow).text(".");
        else
            say_.text(", по циклу в узел ")
                .node(record_.cycleNode)
                .text(" вернулось ")
                .amount(record_.pathFlow)
                .text(".");
        say_.end();
        if (record_.limitArc > 0) {
            const ArcRow<Real>& row = pass_.arcs[static_cast<std::size_t>(record_.limitArc - 1)];
            say_.text("Величину изменения ограничила ").arc(record_.limitArc, true);
            if (row.flowState == FlowState::full)
                say_.text(": она заполнена до пропускной способности ").row(row.capacity).text(".");
            else if (row.flowState == FlowState::empty)
                say_.text(": поток по ней снят до нуля.");
            else
                say_.text(": в ней не осталось запаса для большего потока.");
        } else {
            say_.text("Величину изменения ограничил ")
                .resource(true)
                .text(": взято все, что от него оставалось.");
        }
        say_.end();
        const Solution<Real>& sol = pass_.tables.solution;
        say_.text("Теперь вход ")
            .total(sol.inputFlow)
            .text(", выход ")
            .total(sol.outputFlow)
            .text(".");
        say_.end();
    }

    void potentialsStep() {
        say_.text("Шаг потенциалов θ = ").amount(record_.theta).text(".");
        say_.end();
        say_.text(
            "Потенциалы размеченных узлов сдвинулись на θ, умноженное на скорость узла (1 / "
            "усиление метки): ");
        bool any = false;
        for (int v = 0; v < net_.nodeCount; ++v) {
            const Real rate = pass_.tables.scratch.nodeDelta[v];
            if (rate == 0) continue;
            say_.text(any ? "; узел " : "узел ")
                .node(v)
                .text(" — скорость ")
                .row(rate)
                .text(", потенциал ");
            if (before_ != nullptr) say_.row(before_->tables.solution.nodePotential[v]).text(" → ");
            say_.row(pass_.tables.solution.nodePotential[v]);
            any = true;
        }
        if (!any) say_.text("ни один");
        say_.text(
            ". Остальные потенциалы не изменились, а дуги меток сохраняют приведенную стоимость "
            "0.");
        say_.end();
        thetaArc();
        classChanges();
    }

    void thetaArc() {
        const int j = record_.thetaArc;
        say_.text("θ ограничивает ").arc(j, true);
        if (record_.thetaByShift) {
            say_.text(": она заполнена при приведенной стоимости 0, и при этом шаге ее сдвиг ");
            if (before_ != nullptr) say_.row(before_->tables.solution.arcShift[j]).text(" ");
            say_.text(
                "возвращается к нулю; дальше заполненная дуга получила бы приведенную стоимость "
                "больше 0.");
        } else {
            say_.text(": ее приведенная стоимость ");
            if (before_ != nullptr)
                say_.row(before_->arcs[static_cast<std::size_t>(j - 1)].reducedCost).text(" ");
            say_.text("при этом шаге доходит до 0, и следующая разметка сможет пройти по ней.");
        }
        say_.end();
    }

    void classChanges() {
        if (before_ == nullptr) return;
        bool any = false;
        for (std::size_t i = 0; i < pass_.arcs.size() && i < before_->arcs.size(); ++i) {
            const ArcClass was = before_->arcs[i].arcClass;
            const ArcClass now = pass_.arcs[i].arcClass;
            if (was == now) continue;
            say_.text(any ? ", " : "Класс меняют дуги: ")
                .arcNumber(pass_.arcs[i].arc)
                .text(" (")
                .text(className(was))
                .text(" → ")
                .text(className(now))
                .text(")");
            any = true;
        }
        say_.text(any ? "." : "Ни одна дуга не меняет класс.");
        say_.end();
    }

    void ending() {
        switch (record_.end) {
            case EndReason::resourceUsed:
                say_.text("Ресурс источника исчерпан: расчет окончен.");
                break;
            case EndReason::finished:
                say_.text(
                    "Шаг потенциалов не ограничивает ни одна дуга: к стоку больше ничего нельзя "
                    "довести ни "
                    "по какой цене, поток оптимален, расчет окончен.");
                break;
            case EndReason::stopped:
                if (record_.noProgress) {
                    say_.text("Расчет остановлен: ")
                        .text(integer(idlePassLimit))
                        .text(" итераций подряд не сдвинули ни потенциал, ни поток.");
                } else if (record_.changedFlow()) {
                    say_.text(
                        "Изменение потока не сдвинуло ни вход, ни выход: следующая разметка нашла "
                        "бы его снова, "
                        "расчет остановлен.");
                } else {
                    say_.text("Шаг потенциалов θ = ")
                        .amount(record_.theta)
                        .text(" (его ограничивает ")
                        .arc(record_.thetaArc, true)
                        .text(
                            ") не сдвигает ни одного хранимого значения: повторять его "
                            "бессмысленно, "
                            "расчет остановлен.");
                }
                break;
            case EndReason::none:
                return;
        }
        say_.end();
        if (verdict_ == nullptr) return;
        // The verdict's own words, as korvel-cli and the status bar give them.
        const std::string words = verdictText(*verdict_);
        if (words.empty())
            say_.text("Вердикт: решение оптимально.");
        else
            say_.text("Вердикт: ").text(words).text(".");
        say_.end();
    }

    const PassModel<Real>& pass_;
    const PassModel<Real>* before_;
    const EndVerdict* verdict_;
    const PassRecord<Real>& record_;
    const Network<Real>& net_;
    Teller say_;
};

}  // namespace

template <typename Real>
Explanation explainPass(const PassModel<Real>& pass, const PassModel<Real>* before,
                        std::string_view separator, const EndVerdict* verdict) {
    return PassStory<Real>(pass, before, separator, verdict).tell();
}

template Explanation explainPass(const PassModel<float>&, const PassModel<float>*, std::string_view,
                                 const EndVerdict*);
template Explanation explainPass(const PassModel<double>&, const PassModel<double>*,
                                 std::string_view, const EndVerdict*);

}  // namespace korvel
