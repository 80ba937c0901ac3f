<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>CommandLine</name>
    <message>
        <source>Справка: korvel --help</source>
        <translation>Help: korvel --help</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>можно открыть только один файл, а названо %1</source>
        <translation>only one file can be opened, but %1 were named</translation>
    </message>
    <message>
        <source>Использование: korvel [--help | --version] [FILE]

Korvel — оптимальный (наименьшей стоимости) поток в сети с усилениями
прямо-двойственным методом Джуэлла: по шагам или до конца, с отчетом
о каждой итерации и проверкой оптимальности.

  FILE           файл сети, который откроется в окне (необязательно)
  -h, --help     показать эту справку и выйти
  -v, --version  показать версию и выйти

Расчет без окна, в терминале: korvel-cli.
</source>
        <translation>Usage: korvel [--help | --version] [FILE]

Korvel finds the optimal (least-cost) flow in a network with gains by
Jewell&apos;s primal-dual method, step by step or to the end, with a report
on every iteration and a check of optimality.

  FILE           the network file to open in the window (optional)
  -h, --help     show this help and exit
  -v, --version  show the version and exit

To compute without the window, in the terminal: korvel-cli.
</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Сравнение с ЛП</source>
        <translation>Comparison with the LP</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Дуги</source>
        <translation>Arcs</translation>
    </message>
    <message>
        <source>Узлы</source>
        <translation>Nodes</translation>
    </message>
</context>
<context>
    <name>ControlColumn</name>
    <message>
        <source>одинарная</source>
        <translation>single</translation>
    </message>
    <message>
        <source>двойная</source>
        <translation>double</translation>
    </message>
    <message>
        <source>Точность: %1</source>
        <translation>Precision: %1</translation>
    </message>
    <message>
        <source> (%1 — со следующего чтения сети)</source>
        <translation> (%1 from the next reading of the network)</translation>
    </message>
    <message>
        <source>Начало</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ресурс исчерпан</source>
        <translation>Resource used up</translation>
    </message>
    <message>
        <source>Расчет закончен</source>
        <translation>Computation finished</translation>
    </message>
    <message>
        <source>Расчет остановлен</source>
        <translation>Computation stopped</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Пров-ка опт</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Итерация</source>
        <translation>Iteration</translation>
    </message>
    <message>
        <source>Режим работы</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Вывод промеж. рез-тов</source>
        <translation>Intermediate results</translation>
    </message>
    <message>
        <source>Пошагово</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>До конца</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>ExerciseDialog</name>
    <message>
        <source>Новое упражнение</source>
        <translation>New exercise</translation>
    </message>
    <message>
        <source>любое</source>
        <translation>any</translation>
    </message>
    <message>
        <source>любой</source>
        <translation>either</translation>
    </message>
    <message>
        <source>ресурс исчерпан</source>
        <translation>resource used up</translation>
    </message>
    <message>
        <source>нет шага</source>
        <translation>no step</translation>
    </message>
    <message>
        <source>Узлов:</source>
        <translation>Nodes:</translation>
    </message>
    <message>
        <source>Дуг:</source>
        <translation>Arcs:</translation>
    </message>
    <message>
        <source>Зерно:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>Шагов потенциалов не меньше:</source>
        <translation>Steps of the potentials, at least:</translation>
    </message>
    <message>
        <source>Поглощающий цикл:</source>
        <translation>An absorbing cycle:</translation>
    </message>
    <message>
        <source>Конец расчета:</source>
        <translation>The run ends by:</translation>
    </message>
    <message>
        <source>Проходов не больше:</source>
        <translation>Passes, at most:</translation>
    </message>
</context>
<context>
    <name>ExplanationView</name>
    <message>
        <source>&lt;b&gt;Проход %1.&lt;/b&gt; </source>
        <translation>&lt;b&gt;Pass %1.&lt;/b&gt; </translation>
    </message>
    <message>
        <source>Сеть прочитана. Здесь будет объяснен каждый проход: нажмите «Продолжить» (F8).</source>
        <translation>The network is read. Each pass will be explained here: press “Continue” (F8).</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Не удалось сохранить файл «%1»: %2.</source>
        <translation>Could not save the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>HandoutPrint</name>
    <message>
        <source>Раздаточный материал</source>
        <translation>Handout</translation>
    </message>
    <message>
        <source>Решение: отчет каждой итерации с пояснением</source>
        <translation>Answer key: every iteration&apos;s report, told in words</translation>
    </message>
    <message>
        <source>Упражнение: сеть и пустая таблица итераций</source>
        <translation>Exercise: the network and an empty table of iterations</translation>
    </message>
    <message>
        <source>например, 3, 7</source>
        <translation>for example, 3, 7</translation>
    </message>
    <message>
        <source>Вид:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Заголовок:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>Рисунки после итераций:</source>
        <translation>Pictures after iterations:</translation>
    </message>
    <message>
        <source>Печать…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Экспорт в PDF…</source>
        <translation>Export to PDF…</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка Korvel</source>
        <translation>Korvel help</translation>
    </message>
    <message>
        <source>Файл справки не найден: %1</source>
        <translation>The help file was not found: %1</translation>
    </message>
</context>
<context>
    <name>LargeNetworks</name>
    <message>
        <source>Большие сети (до 5000 узлов)</source>
        <translation>Large networks (up to 5000 nodes)</translation>
    </message>
    <message>
        <source>Читать сети до 5000 узлов и 20000 дуг (иначе до 50 узлов и 150 дуг); действует со следующего открытия или повторения</source>
        <translation>Read networks of up to 5000 nodes and 20000 arcs (else up to 50 nodes and 150 arcs); takes effect from the next Open or Repeat</translation>
    </message>
</context>
<context>
    <name>LegendBand</name>
    <message>
        <source>
(щелчок: скрыть условные обозначения)</source>
        <translation>
(click: hide the legend)</translation>
    </message>
    <message>
        <source>
(щелчок: показать условные обозначения)</source>
        <translation>
(click: show the legend)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Рисунок SVG (*.svg)</source>
        <translation>SVG image (*.svg)</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Остановить расчет</source>
        <translation>Stop the computation</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить как</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Набранный текст не сохранен. Выйти без сохранения?</source>
        <translation>The typed text has not been saved. Exit without saving?</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Выйти без сохранения</source>
        <translation>Exit without saving</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как…</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Сохранить таблицу как CSV</source>
        <translation>Save the table as CSV</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Отменить очистку</source>
        <translation>Undo Clear</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>Пров-ка опт</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Проверка оптимальности и баланса</source>
        <translation>Optimality and balance check</translation>
    </message>
    <message>
        <source>Двойная точность</source>
        <translation>Double precision</translation>
    </message>
    <message>
        <source>Повторить в двойной точности</source>
        <translation>Repeat in double precision</translation>
    </message>
    <message>
        <source>Сравнить с ЛП</source>
        <translation>Compare with LP</translation>
    </message>
    <message>
        <source>Пошагово</source>
        <translation>Step by step</translation>
    </message>
    <message>
        <source>До конца</source>
        <translation>To the end</translation>
    </message>
    <message>
        <source>К текущему проходу</source>
        <translation>To the current pass</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Недавние файлы</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Вычисления</source>
        <translation>Computation</translation>
    </message>
    <message>
        <source>Сеть не прочитана: нажмите «Повторить» (F5), чтобы прочитать текст</source>
        <translation>No network has been read: press “Repeat” (F5) to read the text</translation>
    </message>
    <message>
        <source>показан проход %1 из %2</source>
        <translation>showing pass %1 of %2</translation>
    </message>
    <message>
        <source>. Нажмите «Пров-ка опт» или F10 («Сравнить с ЛП»), чтобы увидеть подробности.</source>
        <translation>. Press “Check” or F10 (“Compare with LP”) to see the details.</translation>
    </message>
    <message>
        <source>Набранный текст не сохранен. Начать новую сеть без сохранения?</source>
        <translation>The typed text is not saved. Start a new network without saving?</translation>
    </message>
    <message>
        <source>Новая сеть без сохранения</source>
        <translation>New network without saving</translation>
    </message>
    <message>
        <source>Сеть</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Новая сеть</source>
        <translation>New network</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка Korvel</source>
        <translation>Korvel help</translation>
    </message>
    <message>
        <source>Отчет расчета не сохранен. Выйти без сохранения?</source>
        <translation>The report of the run has not been saved. Exit without saving?</translation>
    </message>
    <message>
        <source>Отчет расчета не сохранен. Начать новую сеть без сохранения?</source>
        <translation>The report of the run is not saved. Start a new network without saving?</translation>
    </message>
    <message>
        <source>Набранный текст не сохранен. Открыть другой файл без сохранения?</source>
        <translation>The typed text is not saved. Open another file without saving?</translation>
    </message>
    <message>
        <source>Отчет расчета не сохранен. Открыть другой файл без сохранения?</source>
        <translation>The report of the run is not saved. Open another file without saving?</translation>
    </message>
    <message>
        <source>Открыть без сохранения</source>
        <translation>Open without saving</translation>
    </message>
    <message>
        <source>Текст сети изменён — расчет остановлен; «Продолжить» прочитает его заново</source>
        <translation>The network text was changed: the run stopped; Continue will read it again</translation>
    </message>
    <message>
        <source>Тренировка</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Тренировка: предскажите проход, Korvel его оценит</source>
        <translation>Practice: predict the pass, Korvel grades it</translation>
    </message>
    <message>
        <source>Новое упражнение…</source>
        <translation>New exercise…</translation>
    </message>
</context>
<context>
    <name>NetworkEditor</name>
    <message>
        <source>m — число узлов</source>
        <translation>m — number of nodes</translation>
    </message>
    <message>
        <source>n — число дуг</source>
        <translation>n — number of arcs</translation>
    </message>
    <message>
        <source>S — источник</source>
        <translation>S — source</translation>
    </message>
    <message>
        <source>T — сток</source>
        <translation>T — sink</translation>
    </message>
    <message>
        <source>R — ресурс</source>
        <translation>R — resource</translation>
    </message>
    <message>
        <source>m узлов</source>
        <translation>m nodes</translation>
    </message>
    <message>
        <source>n дуг</source>
        <translation>n arcs</translation>
    </message>
    <message>
        <source>S источник</source>
        <translation>S source</translation>
    </message>
    <message>
        <source>T сток</source>
        <translation>T sink</translation>
    </message>
    <message>
        <source>R ресурс</source>
        <translation>R resource</translation>
    </message>
    <message>
        <source>s — начало дуги</source>
        <translation>s — arc start</translation>
    </message>
    <message>
        <source>t — конец дуги</source>
        <translation>t — arc end</translation>
    </message>
    <message>
        <source>c — пропускная способность</source>
        <translation>c — capacity</translation>
    </message>
    <message>
        <source>p — цена</source>
        <translation>p — price</translation>
    </message>
    <message>
        <source>k — коэффициент передачи</source>
        <translation>k — gain</translation>
    </message>
    <message>
        <source>s из</source>
        <translation>s from</translation>
    </message>
    <message>
        <source>t в</source>
        <translation>t to</translation>
    </message>
    <message>
        <source>c пропуск.</source>
        <translation>c capacity</translation>
    </message>
    <message>
        <source>p цена</source>
        <translation>p price</translation>
    </message>
    <message>
        <source>k коэфф.</source>
        <translation>k gain</translation>
    </message>
    <message>
        <source>Узла %1 в сети нет (узлы 0..%2). Увеличить число узлов m до %3?</source>
        <translation>The network has no node %1 (nodes 0..%2). Raise the number of nodes m to %3?</translation>
    </message>
    <message>
        <source>Добавить дугу</source>
        <translation>Add arc</translation>
    </message>
    <message>
        <source>Удалить дугу</source>
        <translation>Delete arc</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>NetworkLink</name>
    <message>
        <source>Копировать ссылку</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Скопировать ссылку на эту сеть: страница откроет ее с теми же настройками</source>
        <translation>Copy a link to this network: the page opens it with the same settings</translation>
    </message>
    <message>
        <source>В поле нет сети: ссылке нечего нести</source>
        <translation>The box holds no network: the link would carry nothing</translation>
    </message>
    <message>
        <source>Ссылка на сеть скопирована в буфер обмена</source>
        <translation>The link to the network is copied to the clipboard</translation>
    </message>
    <message>
        <source>Адрес страницы для ссылок…</source>
        <translation>Page address for links…</translation>
    </message>
    <message>
        <source>Адрес страницы для ссылок</source>
        <translation>Page address for links</translation>
    </message>
    <message>
        <source>Страница Korvel, которую открывает ссылка (пусто — установленная рядом с программой):</source>
        <translation>The Korvel page a link opens (empty: the one installed beside the program):</translation>
    </message>
</context>
<context>
    <name>NetworkView</name>
    <message>
        <source>Сеть не прочитана</source>
        <translation>No network has been read</translation>
    </message>
    <message>
        <source>Сеть располагается…</source>
        <translation>Laying out the network…</translation>
    </message>
    <message>
        <source>Дерево меток и путь: %1 дуг, больше %2, — рисунок не строится</source>
        <translation>Label tree and path: %1 arcs, more than %2 — the picture is not laid out</translation>
    </message>
    <message>
        <source>Сеть из %1 узлов, больше %2, — рисунок не строится; дерево меток и путь: Ctrl+T</source>
        <translation>A network of %1 nodes, more than %2 — the picture is not laid out; label tree and path: Ctrl+T</translation>
    </message>
</context>
<context>
    <name>PassPanel</name>
    <message>
        <source>Рисунок</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Таблица</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Проходы</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Объяснение</source>
        <translation>Explanation</translation>
    </message>
</context>
<context>
    <name>PassTimeline</name>
    <message>
        <source>Вернуться к этому проходу</source>
        <translation>Back to this pass</translation>
    </message>
</context>
<context>
    <name>Picture</name>
    <message>
        <source>Легенда</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Приведённая стоимость d:</source>
        <translation>Reduced cost d:</translation>
    </message>
    <message>
        <source>Дуги:</source>
        <translation>Arcs:</translation>
    </message>
    <message>
        <source>пустая</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>с потоком</source>
        <translation>with flow</translation>
    </message>
    <message>
        <source>полная</source>
        <translation>full</translation>
    </message>
    <message>
        <source>дуга-метка</source>
        <translation>label arc</translation>
    </message>
    <message>
        <source>путь или цикл</source>
        <translation>path or cycle</translation>
    </message>
    <message>
        <source>помеченный узел</source>
        <translation>labelled node</translation>
    </message>
    <message>
        <source>нарушение по проверке</source>
        <translation>fails the check</translation>
    </message>
    <message>
        <source>[j] поток/пропускная способность</source>
        <translation>[j] flow/capacity</translation>
    </message>
    <message>
        <source>p цена</source>
        <translation>p price</translation>
    </message>
    <message>
        <source>k коэффициент</source>
        <translation>k gain</translation>
    </message>
    <message>
        <source>π потенциал</source>
        <translation>π potential</translation>
    </message>
    <message>
        <source>S исток</source>
        <translation>S source</translation>
    </message>
    <message>
        <source>T сток</source>
        <translation>T sink</translation>
    </message>
    <message>
        <source>Дуга %1: %2 → %3, %4, %5</source>
        <translation>Arc %1: %2 → %3, %4, %5</translation>
    </message>
    <message>
        <source>Узел %1</source>
        <translation>Node %1</translation>
    </message>
    <message>
        <source> (исток)</source>
        <translation> (source)</translation>
    </message>
    <message>
        <source> (сток)</source>
        <translation> (sink)</translation>
    </message>
    <message>
        <source>, потенциал %1</source>
        <translation>, potential %1</translation>
    </message>
    <message>
        <source>, дисбаланс %1</source>
        <translation>, imbalance %1</translation>
    </message>
    <message>
        <source>Graphviz не смог расположить сеть.</source>
        <translation>Graphviz could not lay out the network.</translation>
    </message>
    <message>
        <source>Graphviz не смог расположить сеть: %1</source>
        <translation>Graphviz could not lay out the network: %1</translation>
    </message>
    <message>
        <source>Поглощающий цикл: %1</source>
        <translation>Absorbing cycle: %1</translation>
    </message>
    <message>
        <source>Увеличивающий путь: %1</source>
        <translation>Augmenting path: %1</translation>
    </message>
    <message>
        <source>Прорыва нет: меняются потенциалы</source>
        <translation>No breakthrough: the potentials change</translation>
    </message>
    <message>
        <source>Потенциалы изменены</source>
        <translation>Potentials changed</translation>
    </message>
    <message>
        <source>Шага нет: расчет закончен</source>
        <translation>No step: computation finished</translation>
    </message>
    <message>
        <source>Ничего не движется: расчет остановлен</source>
        <translation>Nothing moves: computation stopped</translation>
    </message>
    <message>
        <source>Вход не растет: расчет остановлен</source>
        <translation>The input does not grow: computation stopped</translation>
    </message>
    <message>
        <source>Шаг ничего не меняет: расчет остановлен</source>
        <translation>The step changes nothing: computation stopped</translation>
    </message>
    <message>
        <source>Проверка: все дуги оптимальны</source>
        <translation>Check: every arc optimal</translation>
    </message>
    <message>
        <source>Проверка: неоптимальны дуги %1</source>
        <translation>Check: arcs %1 not optimal</translation>
    </message>
</context>
<context>
    <name>PictureExport</name>
    <message>
        <source>Проход %1. </source>
        <translation>Pass %1. </translation>
    </message>
    <message>
        <source>Не удалось сохранить рисунок «%1»: %2.</source>
        <translation>Could not save the picture “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>PictureGestures</name>
    <message>
        <source>Добавить узел</source>
        <translation>Add node</translation>
    </message>
    <message>
        <source>Удалить дугу</source>
        <translation>Delete arc</translation>
    </message>
    <message>
        <source>Расположить заново</source>
        <translation>Lay out afresh</translation>
    </message>
</context>
<context>
    <name>PicturePanel</name>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Рисунок сети</source>
        <translation>Network picture</translation>
    </message>
    <message>
        <source>Условные обозначения</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Вписать рисунок в окно</source>
        <translation>Fit the picture to the window</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Сохранить рисунок в PNG…</source>
        <translation>Save the picture as PNG…</translation>
    </message>
    <message>
        <source>Сохранить рисунок в SVG…</source>
        <translation>Save the picture as SVG…</translation>
    </message>
    <message>
        <source>Только дерево меток и путь</source>
        <translation>Label tree and path only</translation>
    </message>
</context>
<context>
    <name>PracticePanel</name>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Показать верные ответы на части с ошибками</source>
        <translation>Show the right answers to the parts with mistakes</translation>
    </message>
    <message>
        <source>— выберите —</source>
        <translation>— choose —</translation>
    </message>
    <message>
        <source>Тренировка: расчет окончен</source>
        <translation>Practice: the computation is over</translation>
    </message>
    <message>
        <source>Тренировка: сеть не прочитана</source>
        <translation>Practice: no network read</translation>
    </message>
    <message>
        <source>Итерация %1: что сделает проход?</source>
        <translation>Iteration %1: what will the pass do?</translation>
    </message>
    <message>
        <source>Итерация %1: верно %2 из %3.</source>
        <translation>Iteration %1: %2 of %3 right.</translation>
    </message>
    <message>
        <source>Итерация %1 не спрашивается: «Продолжить» выполнит ее</source>
        <translation>Iteration %1 is not asked: “Continue” runs it</translation>
    </message>
</context>
<context>
    <name>ResultsTable</name>
    <message>
        <source>Дуги</source>
        <translation>Arcs</translation>
    </message>
    <message>
        <source>Узлы</source>
        <translation>Nodes</translation>
    </message>
</context>
<context>
    <name>RunPlot</name>
    <message>
        <source>Входной и выходной поток, функционал (Σ цена·поток) и шаг θ по проходам; щелчок выбирает проход</source>
        <translation>The input and the output, the cost (Σ price·flow) and the step θ over the passes; a click chooses a pass</translation>
    </message>
    <message>
        <source>вход</source>
        <translation>input</translation>
    </message>
    <message>
        <source>выход</source>
        <translation>output</translation>
    </message>
    <message>
        <source>функционал ≤ %1</source>
        <translation>cost ≤ %1</translation>
    </message>
    <message>
        <source>θ ≤ %1</source>
        <translation>θ ≤ %1</translation>
    </message>
</context>
<context>
    <name>ShownPicture</name>
    <message>
        <source>Набранная сеть, еще не прочитана: «Повторить» (F5) прочитает ее</source>
        <translation>The network as typed, not read yet: “Repeat” (F5) reads it</translation>
    </message>
    <message>
        <source>Ошибок в строках: %1. %2</source>
        <translation>Lines with errors: %1. %2</translation>
    </message>
</context>
<context>
    <name>korvel</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Сохранить в «%1» нельзя: это не обычный файл. Выберите другое имя.</source>
        <translation>Cannot save to “%1”: it is not a regular file. Choose another name.</translation>
    </message>
</context>
</TS>
