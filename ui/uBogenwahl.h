#pragma once

#include "model/uBogenkatalog.h"

#include <QComboBox>
#include <QGroupBox>

class QLabel;
class TBogenDialog;

// A closed combo box reports every entry a key or the wheel steps onto as
// activated, as it does for one picked from its list; this one tells the
// two apart. Enter activates the entry shown.
class TStepComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // True while the entry is activated by a step.
    bool Stepping() const { return FStepping; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool FStepping = false;
};

// The choice of the card sheet on the page "Visitenkartentyp": the sheets
// of the catalogue that hold the card type, the user's own ones, and
// "Eigener Bogen…", which opens the dialog for a sheet of the user's own.
// A step onto that entry by key or wheel only shows it; Enter, or picking
// it from the open list, opens the dialog.
class TBogenwahl : public QGroupBox
{
    Q_OBJECT

public:
    explicit TBogenwahl(QWidget *parent);
    ~TBogenwahl() override;

    // Offers the sheets for the card type with the document's sheet chosen;
    // a sheet the catalogue does not know (read from a card file) is offered
    // first.
    void ShowSheets(int kartentyp, const TBogenlayout &current);
    // After a language switch.
    void TextsChanged();

    const TBogenkatalog &Katalog() const { return FKatalog; }
    // The custom-sheet dialog while it is open.
    TBogenDialog *Dialog() const { return FDialog; }

signals:
    void BogenGewaehlt(const TBogenlayout &sheet);
    // The sheet shown for that card type, chosen or not.
    void BogenGezeigt(int kartentyp, const TBogenlayout &sheet);

private:
    void cbBogenActivated(int index);
    void OpenDialog();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void Choose(const TBogenlayout &sheet);

    TStepComboBox *cbBogen;
    QLabel *lblBogen;
    TBogenkatalog FKatalog;
    int FKartentyp = 0;
    TBogenlayout FCurrent;
    TBogenDialog *FDialog = nullptr;
};
