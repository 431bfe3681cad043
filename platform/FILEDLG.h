// The layer's own Open and Save As dialog, in the manner of the older system's: a "File Name:"
// field over the file list, the folders with the current one shown, the file types, OK and
// Cancel. It reads the folders itself, so that every file is listed whatever the bytes of its
// name, and the name chosen comes back byte for byte; it keeps no settings of any kind.
// Private to platform/ (COMMDLG runs it) and the test support.
#pragma once

#include "WINTYPES.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// File names are bytes, as the file system holds them. One is shown as its UTF-8 text; a byte
// that is not part of valid UTF-8 shows as its character in the program's code page ("caf\xE9"
// as "café"), and a control character as U+FFFD, so that every name is readable on one line.
QString FileNameShown(const std::string &bytes);
// The patterns of a text such as "*.acc;*.bak", without the spaces around them.
std::vector<std::string> FilePatterns(const std::string &text);
// Whether name matches one of the patterns: "*" any run, "?" one byte, letters without regard
// to case; a final ".*" also matches a name without extension ("*.*" matches every name). A name
// starting with "." matches only a pattern starting with ".".
bool FileNameMatches(const std::string &name, const std::vector<std::string> &patterns);
// The path with "." and ".." parts and doubled slashes taken out, as a shell's cd takes them.
std::string FilePathCleaned(const std::string &absolutePath);

struct FileType {
    QString description;               // "Accounts (*.acc)"
    std::vector<std::string> patterns; // "*.acc"
};

struct FileDialogSetup {
    bool save = false;
    QString title;
    std::vector<FileType> types;
    int type = 0;       // the type chosen first
    std::string folder; // absolute: where the dialog starts
    std::string name;   // the name field's first text: a name, a path or patterns
    // "" none; "*" the extension of the type's first pattern; a plain extension ("txt") when
    // that pattern has none.
    std::string defaultExtension;
    bool folderMustExist = false; // a name in a folder that does not exist is refused
    bool fileMustExist = false;   // a name of a file that does not exist is refused
    bool askToReplace = false;    // Save As asks before a file is replaced
    HWND owner = 0;               // the owner of the dialog's own message boxes
};

class FileDialog : public QDialog {
  public:
    explicit FileDialog(const FileDialogSetup &setup);

    const std::string &Chosen() const { return chosen_; } // the full path, once accepted
    int Type() const;                                     // the type chosen last
    const std::string &Folder() const { return folder_; }
    bool IsSave() const { return setup_.save; }
    // The dialog's first focus, and where it comes back after a refusal: the name field with
    // its text selected.
    void FocusName();

    // The parts, for the test support.
    QLineEdit *NameField() const { return name_; }
    QListWidget *FileList() const { return files_; }
    QTreeWidget *FolderTree() const { return folders_; }
    QComboBox *TypeBox() const { return types_; }
    QPushButton *OkButton() const { return ok_; }
    QPushButton *CancelButton() const { return cancel_; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    enum class How { Typed, FromList };
    struct Picked {
        QString shown;
        std::string bytes; // the name in the current folder
    };

    void Ok();
    void OkPath(const std::string &path);
    bool ChangeFolder(const std::string &folder, How how);
    void Relist();
    void TypeChosen(int index);
    void FileSelected();
    void FolderActivated(QTreeWidgetItem *item);
    void Fill(const std::vector<std::string> &files, const std::vector<std::string> &folders);
    void ShowPath();
    std::string TypedPath(const QString &text) const;
    std::string WithDefaultExtension(const std::string &path) const;
    QString PatternText() const;
    bool Refuse(const QString &what, const std::string &path); // what, then the path
    bool Refuse(const QString &message);

    FileDialogSetup setup_;
    std::string folder_;
    std::vector<std::string> patterns_;
    std::optional<Picked> picked_;
    std::string chosen_;

    QLineEdit *name_;
    QListWidget *files_;
    QComboBox *types_;
    QLabel *path_;
    QTreeWidget *folders_;
    QPushButton *ok_;
    QPushButton *cancel_;
};
