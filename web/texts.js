// The page's own captions and messages in English, keyed by their Russian text
// as the page writes it (index.html and page.js), the way the window's tr()
// keys its translations. Texts the core hands over (the report, the status,
// the verdict, the timeline, the table's cells) are the core's and stay as the
// core writes them.
"use strict";

const englishTexts = {
  // The menu bar
  "Открыть": "Open",
  "Открыть (Ctrl+O)": "Open (Ctrl+O)",
  "Сохранить как…": "Save as…",
  "Сохранить как… (Ctrl+S)": "Save as… (Ctrl+S)",
  "Примеры": "Samples",
  "Двойная точность": "Double precision",
  "Действует со следующего «Открыть» или «Повторить»": "Takes effect from the next Open or Repeat",
  "Сравнить с ЛП": "Compare with LP",
  "Сравнить с ЛП (F10)": "Compare with LP (F10)",
  "Язык": "Language",
  // The controls
  "Назад": "Back",
  "Назад (Shift+F8)": "Back (Shift+F8)",
  "Очистить": "Clear",
  "Продолжить": "Continue",
  "Продолжить (F8)": "Continue (F8)",
  "Стоп": "Stop",
  "Остановить расчет (Esc)": "Stop the run (Esc)",
  "Повторить": "Repeat",
  "Повторить (F5)": "Repeat (F5)",
  "Итерация": "Iteration",
  "Пров-ка опт": "Check opt.",
  "Проверка оптимальности и баланса (F9)": "Check optimality and balance (F9)",
  "Режим работы": "Mode",
  "Пошагово": "Step by step",
  "До конца": "To the end",
  "Вывод промеж. рез-тов": "Intermediate results",
  "Сеть и отчет": "Network and report",
  "Точность: %1": "Precision: %1",
  "двойная": "double",
  "одинарная": "single",
  " (%1 — со следующего чтения сети)": " (%1 from the next read of the network)",
  // The pass panel
  "Рисунок": "Picture",
  "Таблица": "Table",
  "Дуги": "Arcs",
  "Узлы": "Nodes",
  "Проходы": "Passes",
  "Дуга": "Arc",
  "номер дуги": "the arc's number",
  "Из → в": "From → to",
  "из какого узла в какой": "from which node to which",
  "Поток/c": "Flow/c",
  "поток / пропускная способность": "flow / capacity",
  "цена": "price",
  "коэффициент": "gain",
  "приведённая стоимость d = p − (π(из) − k·π(в))": "reduced cost d = p − (π(from) − k·π(to))",
  "Класс": "Class",
  "класс дуги по d (±0.00003)": "the arc's class by d (±0.00003)",
  "Пров.": "Check",
  "отметка проверки: -- пустая, ++ полная, +- между; неопт. — условие нарушено":
    "the check's mark: -- empty, ++ full, +- between; неопт.: the condition is broken",
  "Узел": "Node",
  "Потенциал π": "Potential π",
  "Дисбаланс": "Imbalance",
  "Метка-дуга": "Label arc",
  "Рисунок не построен: %1": "No picture: %1",
  // The status bar
  "К текущему проходу (F6)": "Back to the current pass (F6)",
  "показан проход %1 из %2": "showing pass %1 of %2",
  "Повторить в двойной точности": "Repeat in double precision",
  ". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.":
    ". Press “Check opt.” or F10 (“Compare with LP”) for the details.",
  "Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст":
    "No network read: press “Repeat” (F5) to read the text",
  // The comparison with the LP
  "Сравнение с ЛП": "Comparison with the LP",
  "Метод": "Method",
  "ЛП": "LP",
  "Из": "From",
  "В": "To",
  "Поток метода": "Method's flow",
  "Поток ЛП": "LP flow",
  "Разность": "Difference",
  "Потенциал": "Potential",
  "Двойственная цена ЛП": "LP dual price",
  "Поток ЛП — при наибольшем входном потоке; выделены разности больше 10⁻⁴·max(1, |x|). Двойственные цены вырожденного оптимума — одни из возможных.":
    "The LP's flow is at the largest input flow; differences over 10⁻⁴·max(1, |x|) are marked. The dual prices of a degenerate optimum are one choice of many.",
  "Закрыть": "Close",
  // Names that Save as suggests
  "отчет.txt": "report.txt",
  "сеть.txt": "network.txt",
  "-отчет.txt": "-report.txt",
};
