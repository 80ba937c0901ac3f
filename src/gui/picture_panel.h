// The picture of the network beside the text box: the splitter that holds the
// two, the view, the "Вид" menu and the export of the picture to PNG and SVG.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "app/program.h"

class QAction;
class QMenu;
class QMenuBar;
class QSplitter;
class QWidget;
class NetworkView;

class PicturePanel final : public QObject {
    Q_OBJECT

  public:
    // The window's dialogs, asked through it so that tests can answer them.
    struct Dialogs {
        // Asks where to save a picture of the suffix's kind; the window names the
        // file and picks the folder. Empty: Cancel.
        std::function<QString(const QString& suffix)> chooseSaveFile;
        std::function<void(const QString& text)> showMessage;
        std::function<void(const QString& path)> saved;
    };

    // Puts the splitter in the text box's place, adds the "Вид" menu to `menus`
    // and the export items to `fileMenu` after `after`.
    PicturePanel(QWidget* textBox, QMenuBar* menus, QMenu* fileMenu, QAction* after,
                 korvel::Program& program, Dialogs dialogs, QWidget* window);

    // After every command of the program.
    void refresh();

    QSplitter* splitter() const { return splitter_; }
    NetworkView* view() const { return view_; }
    QAction* showAction() const { return show_; }
    QAction* keyAction() const { return key_; }
    QAction* treeAction() const { return tree_; }

    // Asks for a file name and writes the picture, "png" or "svg".
    void exportPicture(const QString& suffix);

  private:
    QSplitter* splitter_ = nullptr;
    NetworkView* view_ = nullptr;
    QAction* show_ = nullptr;
    QAction* key_ = nullptr;
    QAction* tree_ = nullptr;
    Dialogs dialogs_;
};
