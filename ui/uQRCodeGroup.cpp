/*
 * Builds the group's controls with German captions and object names, then lays them out as rows
 * with a form for the four choice boxes. Show writes a TQRCodeSettings into the controls while
 * FUpdating is set, so the signals it causes change only which controls are enabled. A change made
 * by the user goes through UserChange, which reads the controls back into FShown through Settings
 * and emits Changed. FShown also keeps fields the controls cannot show, such as the back side
 * chosen for a card that is now one-sided. ShowReadability works apart from this and only sets the
 * notice label.
 */
#include "ui/uQRCodeGroup.h"

#include "locale/ulocalize.h"
#include "model/uCardQRCode.h"
#include "model/uDocument.h"
#include "render/uQRCode.h"
#include "ui/uAccessibleTexts.h"
#include "ui/uNumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>

#include <type_traits>

namespace {

// Creates a widget with the given parent and object name. A type with a (QString, QWidget *)
// constructor also gets the text; any other type is built from the parent alone and the text is
// dropped.
template <class T>
T *Make(QWidget *parent, const char *name, const QString &text = {})
{
    T *widget = nullptr;
    // Chosen at compile time, so widgets such as QComboBox that lack a text constructor still
    // compile with the default text.
    if constexpr (std::is_constructible_v<T, QString, QWidget *>)
        widget = new T(text, parent);
    else
        widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TQRCodeGroup::TQRCodeGroup(QWidget *parent)
    : QGroupBox(QStringLiteral("QR-Code"), parent)
{
    setObjectName(QStringLiteral("gbQRCode"));
    RegisterQRCodeTexts();

    chQRCodeAnzeigen = Make<QCheckBox>(this, "chQRCodeAnzeigen", QStringLiteral("&QR-Code auf der Karte"));
    lblQRCodeGroesse = Make<QLabel>(this, "lblQRCodeGroesse", QStringLiteral("&Größe:"));
    seQRCodeGroesse = Make<TNumberBox>(this, "seQRCodeGroesse");
    // The size box uses the settings' own limits and default, so the controls cannot hold a size
    // the settings reject.
    seQRCodeGroesse->setRange(TQRCodeSettings::MinGroesse, TQRCodeSettings::MaxGroesse);
    seQRCodeGroesse->setDecimals(1);
    seQRCodeGroesse->setSingleStep(1);
    seQRCodeGroesse->setSuffix(QStringLiteral(" mm"));
    seQRCodeGroesse->setValue(TQRCodeSettings::DefaultGroesse);
    lblQRCodeGroesse->setBuddy(seQRCodeGroesse);
    rbQRCodeVCard = Make<QRadioButton>(this, "rbQRCodeVCard", QStringLiteral("&Kontaktdaten der Karte (vCard)"));
    rbQRCodeURL = Make<QRadioButton>(this, "rbQRCodeURL", QStringLiteral("&Webadresse:"));
    edQRCodeURL = Make<QLineEdit>(this, "edQRCodeURL");
    // As long as a card file keeps it.
    edQRCodeURL->setMaxLength(int(TQRCodeSettings::MaxURLLength));
    NameByHint(edQRCodeURL, QStringLiteral("Webadresse im QR-Code"));
    lblQRCodeSeite = Make<QLabel>(this, "lblQRCodeSeite", QStringLiteral("S&eite:"));
    cbQRCodeSeite = Make<QComboBox>(this, "cbQRCodeSeite");
    // Index 0 is the front and index 1 the back; Show and Settings rely on index 1 meaning the
    // back.
    cbQRCodeSeite->addItems({QStringLiteral("Vorderseite"), QStringLiteral("Rückseite")});
    lblQRCodeSeite->setBuddy(cbQRCodeSeite);
    lblQRCodeEcke = Make<QLabel>(this, "lblQRCodeEcke", QStringLiteral("E&cke:"));
    cbQRCodeEcke = Make<QComboBox>(this, "cbQRCodeEcke");
    // In the order of TQRCodeSettings::TEcke.
    cbQRCodeEcke->addItems({QStringLiteral("oben links"), QStringLiteral("oben rechts"), QStringLiteral("unten links"),
                            QStringLiteral("unten rechts"), QStringLiteral("automatisch (eine freie Ecke)")});
    lblQRCodeEcke->setBuddy(cbQRCodeEcke);
    lblQRCodeForm = Make<QLabel>(this, "lblQRCodeForm", QStringLiteral("&Form:"));
    cbQRCodeForm = Make<QComboBox>(this, "cbQRCodeForm");
    // In the order of TQRCodeSettings::TForm.
    cbQRCodeForm->addItems({QStringLiteral("vCard"), QStringLiteral("MECARD (kompakt)"),
                            QStringLiteral("automatisch (kompakt, wenn nötig)")});
    lblQRCodeForm->setBuddy(cbQRCodeForm);
    lblQRCodeFehlerkorrektur = Make<QLabel>(this, "lblQRCodeFehlerkorrektur", QStringLiteral("Fehlerk&orrektur:"));
    cbQRCodeFehlerkorrektur = Make<QComboBox>(this, "cbQRCodeFehlerkorrektur");
    // In the order of TQRCodeSettings::TFehlerkorrektur.
    cbQRCodeFehlerkorrektur->addItems({QStringLiteral("L (7 %)"), QStringLiteral("M (15 %)"), QStringLiteral("Q (25 %)"),
                                       QStringLiteral("H (30 %)"),
                                       QStringLiteral("automatisch (L für Kontakte, M für Webadressen)")});
    lblQRCodeFehlerkorrektur->setBuddy(cbQRCodeFehlerkorrektur);
    // Each choice is shown whole, in every language: a row too narrow for its
    // caption and choice puts the caption above.
    for (QComboBox *box : {cbQRCodeSeite, cbQRCodeEcke, cbQRCodeForm, cbQRCodeFehlerkorrektur})
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Stays hidden until ShowReadability has a notice to show.
    lblQRCodeHinweis = Make<QLabel>(this, "lblQRCodeHinweis");
    lblQRCodeHinweis->setWordWrap(true);
    lblQRCodeHinweis->hide();

    // Rows of their own, so that no column of one row squeezes another's.
    // What the code holds and where it goes is shown while there is one:
    // the layouts keep the page's room.
    auto *rows = new QVBoxLayout(this);
    // One container for everything below the first row, so EnableControls can hide it all with one
    // call.
    FDetails = new QWidget(this);
    auto *details = new QVBoxLayout(FDetails);
    details->setContentsMargins(0, 0, 0, 0);
    // Adds one horizontal row with a stretch for each widget; in the first row the checkbox takes
    // stretch 1 and pushes the size label and box to the right.
    const auto row = [](QBoxLayout *rows, std::initializer_list<std::pair<QWidget *, int>> widgets) {
        auto *line = new QHBoxLayout;
        for (const auto &[widget, stretch] : widgets)
            line->addWidget(widget, stretch);
        rows->addLayout(line);
    };
    row(rows, {{chQRCodeAnzeigen, 1}, {lblQRCodeGroesse, 0}, {seQRCodeGroesse, 0}});
    rows->addWidget(FDetails);
    row(details, {{rbQRCodeVCard, 1}});
    row(details, {{rbQRCodeURL, 0}, {edQRCodeURL, 1}});
    auto *choices = new QFormLayout;
    choices->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Fields grow to the row's width, so a choice box never stays narrower than the room it has.
    choices->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    choices->addRow(lblQRCodeSeite, cbQRCodeSeite);
    choices->addRow(lblQRCodeEcke, cbQRCodeEcke);
    choices->addRow(lblQRCodeForm, cbQRCodeForm);
    choices->addRow(lblQRCodeFehlerkorrektur, cbQRCodeFehlerkorrektur);
    details->addLayout(choices);
    rows->addWidget(lblQRCodeHinweis);

    // Fills the controls with the default settings for a one-sided card before any signal is
    // connected, so construction emits no Changed.
    Show(TQRCodeSettings(), false);

    connect(chQRCodeAnzeigen, &QCheckBox::toggled, this, &TQRCodeGroup::UserChange);
    // Both radio buttons end up in FDetails and are auto-exclusive, so switching to the address
    // also toggles the vCard button; one connection covers both.
    connect(rbQRCodeVCard, &QRadioButton::toggled, this, &TQRCodeGroup::UserChange);
    // The choice stands as the address's caption: choosing it, by mouse,
    // Space or mnemonic, leads on to the address.
    connect(rbQRCodeURL, &QRadioButton::clicked, edQRCodeURL, [this] { edQRCodeURL->setFocus(Qt::ShortcutFocusReason); });
    connect(edQRCodeURL, &QLineEdit::textChanged, this, &TQRCodeGroup::UserChange);
    connect(cbQRCodeSeite, &QComboBox::currentIndexChanged, this, &TQRCodeGroup::UserChange);
    connect(cbQRCodeEcke, &QComboBox::currentIndexChanged, this, &TQRCodeGroup::UserChange);
    connect(cbQRCodeForm, &QComboBox::currentIndexChanged, this, &TQRCodeGroup::UserChange);
    connect(cbQRCodeFehlerkorrektur, &QComboBox::currentIndexChanged, this, &TQRCodeGroup::UserChange);
    connect(seQRCodeGroesse, &QDoubleSpinBox::valueChanged, this, &TQRCodeGroup::UserChange);
}

void TQRCodeGroup::ShowDocument(const TDocument &document)
{
    Show(document.QRCode(), document.MitRueckseite());
    ShowReadability(document);
}

void TQRCodeGroup::Show(const TQRCodeSettings &settings, bool twoSided)
{
    // Every setter below emits signals into UserChange; the flag keeps them from being reported as
    // the user's change.
    FUpdating = true;
    // Kept whole, so that fields the controls do not show survive the next Settings call.
    FShown = settings;
    FTwoSided = twoSided;
    chQRCodeAnzeigen->setChecked(settings.Anzeigen);
    (settings.Inhalt == TQRCodeSettings::TInhalt::URL ? rbQRCodeURL : rbQRCodeVCard)->setChecked(true);
    edQRCodeURL->setText(settings.URL);
    // The back item is disabled in the combo's own model: on a one-sided card it stays in the list
    // but cannot be chosen.
    if (auto *sides = qobject_cast<QStandardItemModel *>(cbQRCodeSeite->model()))
        sides->item(1)->setEnabled(twoSided);
    // A one-sided card shows the front while FShown still keeps the back choice, e.g. Rueckseite
    // true with twoSided false selects index 0.
    cbQRCodeSeite->setCurrentIndex(settings.Rueckseite && twoSided ? 1 : 0);
    // The corner index is used directly, so the list order must match the values Ecke holds.
    cbQRCodeEcke->setCurrentIndex(settings.Ecke);
    cbQRCodeForm->setCurrentIndex(int(settings.Form));
    cbQRCodeFehlerkorrektur->setCurrentIndex(int(settings.Fehlerkorrektur));
    seQRCodeGroesse->setValue(settings.Groesse);
    EnableControls();
    FUpdating = false;
}

void TQRCodeGroup::ShowReadability(const TDocument &document)
{
    QString notice;
    // A code that is not shown gets no notice, so the label is hidden.
    if (document.QRCode().Anzeigen) {
        const TQRCodePtr code = DocumentQRCode(document);
        const TKartenlayout &layout = document.Kartenlayout();
        // An empty problem text means the code has no problem to report.
        notice = QRCodeProblemText(QRCodeProblem(document, code, layout));
        const auto place = PlaceQRCode(document, code, document.CardFormat(), layout);
        // The side notice is only checked when there is no problem and a place was found whose
        // side differs from what QRCodeOnSide gives.
        if (notice.isEmpty() && place && place->Back != QRCodeOnSide(document, true))
            notice = GetDefaultText(QStringLiteral("ID_QRCODEANDERESEITE"));
    }
    lblQRCodeHinweis->setText(notice);
    lblQRCodeHinweis->setVisible(!notice.isEmpty());
}

TQRCodeSettings TQRCodeGroup::Settings() const
{
    // Starts from FShown, so values that no control holds are carried over unchanged.
    TQRCodeSettings settings = FShown;
    settings.Anzeigen = chQRCodeAnzeigen->isChecked();
    settings.Inhalt = rbQRCodeURL->isChecked() ? TQRCodeSettings::TInhalt::URL : TQRCodeSettings::TInhalt::VCard;
    // The address is trimmed, so leading or trailing spaces are never stored.
    settings.URL = edQRCodeURL->text().trimmed();
    // A one-sided card keeps the stored side, because its combo can only show the front.
    if (FTwoSided)
        settings.Rueckseite = cbQRCodeSeite->currentIndex() == 1;
    settings.Ecke = cbQRCodeEcke->currentIndex();
    settings.Form = TQRCodeSettings::TForm(cbQRCodeForm->currentIndex());
    settings.Fehlerkorrektur = TQRCodeSettings::TFehlerkorrektur(cbQRCodeFehlerkorrektur->currentIndex());
    // The spin box's double is narrowed to the float that Groesse holds.
    settings.Groesse = float(seQRCodeGroesse->value());
    return settings;
}

void TQRCodeGroup::UserChange()
{
    // Runs before the guard, so enabling follows the controls during Show as well.
    EnableControls();
    if (FUpdating)
        return;
    FShown = Settings();
    emit Changed();
}

void TQRCodeGroup::EnableControls()
{
    const bool shown = chQRCodeAnzeigen->isChecked();
    // With no code shown, the rows below the first are hidden, and their enabled state is set
    // anyway for when they return.
    FDetails->setVisible(shown);
    for (QWidget *control : std::initializer_list<QWidget *>{rbQRCodeVCard, rbQRCodeURL, lblQRCodeSeite, cbQRCodeSeite,
                                                              lblQRCodeEcke, cbQRCodeEcke, lblQRCodeGroesse,
                                                              seQRCodeGroesse, lblQRCodeFehlerkorrektur,
                                                              cbQRCodeFehlerkorrektur})
        control->setEnabled(shown);
    // The address can be edited only while the web address is chosen, and the form only while the
    // contact is used.
    edQRCodeURL->setEnabled(shown && rbQRCodeURL->isChecked());
    lblQRCodeForm->setEnabled(shown && rbQRCodeVCard->isChecked());
    cbQRCodeForm->setEnabled(shown && rbQRCodeVCard->isChecked());
}
