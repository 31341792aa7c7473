#pragma once

#include "locale/uLocalizerForm.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class TDialogWatch;

// The assistant: a small always-on-top tool window beside the main window
// showing one picture per wizard step in the current language, and after
// printing an advertising picture that opens the maker's page when clicked.
// It stays inside the screen and out of the way of the program's dialogs:
// while one is open it moves beside it, or hides when there is no room, and
// goes back to its place when the dialogs are closed.
class THelpWindow : public QWidget, public TLocalizerForm
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 300;
    static constexpr int ClientHeight = 200;
    // Picture numbers of the steps.
    static constexpr int PictureStart = 0;
    static constexpr int PictureEigeneDaten = 1;
    static constexpr int PictureLayout = 2;
    static constexpr int PictureDrucken = 3;
    static constexpr int PictureAfterPrint = 4;
    static constexpr int PictureKartentyp = 5;
    static constexpr int PictureAdvert = 6;

    explicit THelpWindow(QWidget *owner);
    ~THelpWindow() override;

    void ShowPicture(int number);
    void ShowAdvertPicture();
    // Places the window's centre on the main window's lower right corner,
    // its frame kept inside the work area, and shows it without taking the focus.
    void ShowBeside(QWidget *main);

    bool GetDontShowAgain() const;
    // Stored at once.
    void SetDontShowAgain(bool value);

    int Picture() const { return FPicture; }

    void TextsChanged() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Image1Click();
    void LoadPicture(const QString &type, const QString &name);
    // The frame's size; before the window manager has framed the window, the
    // main window's frame stands in for its own.
    QSize FrameSize(const QWidget *main) const;
    // Moves out of the dialogs' way, or back when they are gone.
    void KeepClear();

    QLabel *Image1;
    QCheckBox *chDontShowAgain;
    TDialogWatch *FDialogs;
    int FPicture = PictureStart;
    // Where the window was before the dialogs moved it, and whether they hid it.
    std::optional<QPoint> FPlaceBeforeDialogs;
    bool FHiddenForDialogs = false;
};
