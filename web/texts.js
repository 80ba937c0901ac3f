// The page's own captions and messages in English, keyed by their Russian text
// as the page writes it (index.html and page.js), the way the window's tr()
// keys its translations. Texts the core hands over (the report, the status,
// the verdict, the timeline, the results table and the comparison with their
// headings) are the core's and come in the page's language.
"use strict";

const englishTexts = {
  // The menu bar
  "Новая сеть": "New network",
  "Новая сеть (Ctrl+N)": "New network (Ctrl+N)",
  "Набранный текст не сохранен. Начать новую сеть без сохранения?":
    "The typed text is not saved. Start a new network without saving?",
  "Новая сеть без сохранения": "New network without saving",
  "Набранный текст не сохранен. Открыть пример без сохранения?":
    "The typed text is not saved. Open the sample without saving?",
  "Открыть пример без сохранения": "Open the sample without saving",
  "Отчет расчета не сохранен. Начать новую сеть без сохранения?":
    "The report of the run is not saved. Start a new network without saving?",
  "Отчет расчета не сохранен. Открыть пример без сохранения?":
    "The report of the run is not saved. Open the sample without saving?",
  "Набранный текст не сохранен. Открыть другой файл без сохранения?":
    "The typed text is not saved. Open another file without saving?",
  "Отчет расчета не сохранен. Открыть другой файл без сохранения?":
    "The report of the run is not saved. Open another file without saving?",
  "Открыть без сохранения": "Open without saving",
  "Поделиться": "Share",
  "Новое упражнение…": "New exercise…",
  "Новое упражнение": "New exercise",
  "Сеть-упражнение по заказу: размер, зерно и что должен показать расчет":
    "An exercise network to order: the size, the seed and what the run must show",
  "Узлов:": "Nodes:",
  "Дуг:": "Arcs:",
  "Зерно:": "Seed:",
  "Шагов потенциалов не меньше:": "Steps of the potentials, at least:",
  "Поглощающий цикл:": "An absorbing cycle:",
  "Конец расчета:": "The run ends by:",
  "любой": "either",
  "ресурс исчерпан": "resource used up",
  "нет шага": "no step",
  "Проходов не больше:": "Passes, at most:",
  "0 — любое": "0: any",
  "Скопировать ссылку на эту сеть: страница откроет ее с теми же настройками":
    "Copy a link to this network: the page opens it with the same settings",
  "Ссылка на сеть скопирована в буфер обмена": "The link to the network is copied to the clipboard",
  "Ссылка на сеть: %1": "The link to the network: %1",
  "Набранный текст не сохранен. Открыть сеть из ссылки без сохранения?":
    "The typed text is not saved. Open the network of the link without saving?",
  "Отчет расчета не сохранен. Открыть сеть из ссылки без сохранения?":
    "The report of the run is not saved. Open the network of the link without saving?",
  "Сохранить…": "Save…",
  "Отмена": "Cancel",
  // The handout (handout.js), in the window's words
  "Печать": "Print",
  "Печать (Ctrl+P)": "Print (Ctrl+P)",
  "Раздаточный материал": "Handout",
  "Вид:": "Kind:",
  "Решение: отчет каждой итерации с пояснением": "Answer key: every iteration's report, told in words",
  "Упражнение: сеть и пустая таблица итераций": "Exercise: the network and an empty table of iterations",
  "Заголовок:": "Title:",
  "Бумага:": "Paper:",
  "Рисунки после итераций:": "Pictures after iterations:",
  "например, 3, 7": "for example, 3, 7",
  "без имени": "untitled",
  "Открыть": "Open",
  "Открыть (Ctrl+O)": "Open (Ctrl+O)",
  "Сохранить как…": "Save as…",
  "Сохранить как… (Ctrl+S)": "Save as… (Ctrl+S)",
  "Примеры": "Samples",
  "Двойная точность": "Double precision",
  "Действует со следующего «Открыть» или «Повторить»": "Takes effect from the next Open or Repeat",
  "Большие сети (до 5000 узлов)": "Large networks (up to 5000 nodes)",
  "Читать сети до 5000 узлов и 20000 дуг (иначе до 50 узлов и 150 дуг); действует со следующего открытия или повторения":
    "Read networks of up to 5000 nodes and 20000 arcs (else up to 50 nodes and 150 arcs); takes effect from the next Open or Repeat",
  "Сравнить с ЛП": "Compare with LP",
  "Сравнить с ЛП (F10)": "Compare with LP (F10)",
  "Язык": "Language",
  "Отчет": "Report",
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
  // Practice
  "Тренировка": "Practice",
  "Тренировка: предскажите проход, Korvel его оценит (Ctrl+3)": "Practice: predict the pass, Korvel grades it (Ctrl+3)",
  "Показать": "Show",
  "Показать верные ответы на части с ошибками": "Show the right answers to the parts with mistakes",
  "— выберите —": "— choose —",
  "Тренировка: расчет окончен": "Practice: the computation is over",
  "Тренировка: сеть не прочитана": "Practice: no network read",
  "Итерация %1: что сделает проход?": "Iteration %1: what will the pass do?",
  "Итерация %1 не спрашивается: «Продолжить» выполнит ее": "Iteration %1 is not asked: “Continue” runs it",
  "Итерация %1: верно %2 из %3.": "Iteration %1: %2 of %3 right.",
  "Сеть и отчет": "Network and report",
  "Точность: %1": "Precision: %1",
  "двойная": "double",
  "одинарная": "single",
  " (%1 — со следующего чтения сети)": " (%1 from the next read of the network)",
  // The pass panel
  "Рисунок": "Picture",
  "Таблица": "Table",
  "Объяснение": "Explanation",
  "Справка": "Help",
  "Справка Korvel (F1)": "Korvel help (F1)",
  // The empty box's hint: the help's first lines of the network's text.
  ["m n S T R — число узлов, число дуг, источник, сток, ресурс;\n" +
   "затем по строке на дугу: s t c p k — откуда, куда, пропускная способность, цена, коэффициент.\n\n" +
   "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n\nF1 — справка"]:
    "m n S T R — the number of nodes, the number of arcs, the source, the sink, the resource;\n" +
    "then a line per arc: s t c p k — from, to, capacity, price, gain.\n\n" +
    "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n\nF1 — help",
  "Дуги": "Arcs",
  "Узлы": "Nodes",
  "Проходы": "Passes",
  "↑↓ — выбрать проход, Enter или двойной щелчок — вернуться к нему":
    "↑↓ choose a pass; Enter or a double click goes back to it",
  "Вернуться к этому проходу": "Back to this pass",
  "Дуга": "Arc",
  "номер дуги": "the arc's number",
  "Рисунок не построен: %1": "No picture: %1",
  // The picture's zoom and the exports, in the window's words
  "Крупнее": "Zoom in",
  "Мельче": "Zoom out",
  "Вписать": "Fit",
  "Вписать рисунок в окно": "Fit the picture to the window",
  "Только дерево меток и путь": "Label tree and path only",
  "Только дерево меток и путь (Ctrl+T)": "Label tree and path only (Ctrl+T)",
  "Сохранить рисунок в SVG…": "Save the picture as SVG…",
  "Сохранить рисунок в PNG…": "Save the picture as PNG…",
  "Сохранить таблицу как CSV": "Save the table as CSV",
  // The network table
  "Сеть": "Network",
  "m узлов": "m nodes",
  "n дуг": "n arcs",
  "S источник": "S source",
  "T сток": "T sink",
  "R ресурс": "R resource",
  "m — число узлов": "m — number of nodes",
  "n — число дуг": "n — number of arcs",
  "S — источник": "S — source",
  "T — сток": "T — sink",
  "R — ресурс": "R — resource",
  "s из": "s from",
  "t в": "t to",
  "c пропуск.": "c capacity",
  "p цена": "p price",
  "k коэфф.": "k gain",
  "s — начало дуги": "s — arc start",
  "t — конец дуги": "t — arc end",
  "c — пропускная способность": "c — capacity",
  "p — цена": "p — price",
  "k — коэффициент передачи": "k — gain",
  "число узлов": "number of nodes",
  "число дуг": "number of arcs",
  "источник": "source",
  "сток": "sink",
  "ресурс": "resource",
  "дуга %1, %2": "arc %1, %2",
  "начало дуги": "arc start",
  "конец дуги": "arc end",
  "пропускная способность": "capacity",
  "цена": "price",
  "коэффициент передачи": "gain",
  "Добавить дугу": "Add arc",
  "Добавить дугу (Insert)": "Add arc (Insert)",
  "Удалить дугу": "Delete arc",
  "Удалить дугу (Ctrl+Delete)": "Delete arc (Ctrl+Delete)",
  "Выше": "Up",
  "Выше (Ctrl+↑)": "Up (Ctrl+↑)",
  "Ниже": "Down",
  "Ниже (Ctrl+↓)": "Down (Ctrl+↓)",
  "Узла %1 в сети нет (узлы 0..%2). Увеличить число узлов m до %3?":
    "The network has no node %1 (nodes 0..%2). Raise the number of nodes m to %3?",
  // The status bar
  "К текущему проходу (F6)": "Back to the current pass (F6)",
  "показан проход %1 из %2": "showing pass %1 of %2",
  "Повторить в двойной точности": "Repeat in double precision",
  "Отменить очистку": "Undo Clear",
  "Отменить очистку (Ctrl+Z)": "Undo Clear (Ctrl+Z)",
  ". Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.":
    ". Press “Check opt.” or F10 (“Compare with LP”) for the details.",
  "Расчет остановлен": "Computation stopped",
  "Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст":
    "No network read: press “Repeat” (F5) to read the text",
  // The comparison with the LP
  "Сравнение с ЛП": "Comparison with the LP",
  "Закрыть": "Close",
  // The name a file without one is read under
  "сеть.txt": "network.txt",
  // Loading, and where the core cannot start
  "Загрузка ядра Korvel…": "Loading Korvel's core…",
  "Этот браузер не выполняет WebAssembly, а без него ядро Korvel не работает. Откройте страницу в современном браузере.":
    "This browser does not run WebAssembly, and Korvel's core cannot work without it. Open the page in a current browser.",
  "Страница, открытая из файла, не может загрузить ядро (korvel.wasm): браузер не читает соседние файлы. Откройте korvel.html — он работает из файла — или эту страницу с веб-сервера.":
    "A page opened from a file cannot load its core (korvel.wasm): the browser does not read the files beside it. Open korvel.html, which works from a file, or this page from a web server.",
  "Ядро Korvel не загрузилось. Обновите страницу; если не поможет — откройте ее в другом браузере.":
    "Korvel's core did not load. Reload the page; if that does not help, open it in another browser.",
};
