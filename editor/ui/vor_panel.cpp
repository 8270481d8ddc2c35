// The VOR panel: eleven fields, the "VOR type" and "VOR range class" option groups, the
// separate DME position, voice, and the magnetic variation with its "Auto MV" button.
#include "editor/ui/vor_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "bgl/magvar.h"
#include "editor/ui/panel_parts.h"
#include "editor/vor_fields.h"
#include "shell/support/program_context.h"
#include "shell/support/qt_text.h"

namespace trwk {

namespace {

// Puts a VOR record on screen for viewing and editing, leaving the checking and converting of
// values to the Vor functions it calls. Data goes from a record through a VorFields value into the
// controls in ShowRecord, and back through Current in StoreRecord. The host's fieldValid flags are
// shared state: the rules for the separate DME and the custom range write to them, and AllValid
// passes them on together with the options as they stand. The option and check box rules act in
// edit mode only, so Select and setChecked can fill the panel while browsing without setting them
// off.
class VorPanel : public FittedKindPanel {
    Q_OBJECT

public:
    explicit VorPanel(EditorHost& host);

    int FieldCount() const override { return kVorFieldCount; }
    EditorField* Field(int index) const override { return fields[static_cast<std::size_t>(index)]; }
    std::vector<int> LatitudeFields() const override { return {kVorLatField, kVorDmeLatField}; }
    std::vector<int> LongitudeFields() const override { return {kVorLonField, kVorDmeLonField}; }
    // At 15 twips to the pixel, as on a 96 dpi screen, this is 526 by 362 pixels.
    QSize WindowSizeTwips() const override { return QSize(7890, 5430); }
    void PlaceListArea(QWidget* listArea) override;

    bool CheckField(int index) const override;
    bool AllValid() const override;
    void ShowRecord(int recordIndex) override;
    void StoreRecord(int recordIndex) override;
    void SetEditControls(bool edit) override;
    void ClearFields() override;
    void PrepareTable() override;
    std::string HelpText(int index) const override;
    bool StrictFrequencyOk() const override;

private:
    const Settings& settings() const { return host.Context().settings; }
    const NumberLocale& locale() const { return host.Context().numberLocale; }
    // Gives a reference into the table itself, so StoreRecord writes in place; recordIndex must
    // name an existing record.
    VorRecord& Record(int recordIndex)
    {
        return host.Context().Table<VorRecord>().records[static_cast<std::size_t>(recordIndex)];
    }
    // The Windows-1252 text of a field; nullopt when it holds a character outside it.
    // The texts and options as they stand.
    VorFields Current() const;
    MagVarLookup Lookup() const;

    void TypeSelected(int option);
    void SeparateDmeToggled(bool checked);
    void RangeSelected(int option);
    void FillAutoMagVar();
    void ShowSeparateDme(bool on);

    // Null until the constructor fills the slots: three from the top row, three from each position
    // frame, then the variation and the range. Other methods use them without a null test, so a
    // new field index needs its control made there as well.
    std::array<EditorField*, kVorFieldCount> fields{};
    QGridLayout* grid = nullptr;
    QGroupBox* frameDME = nullptr;
    QGroupBox* frameMV = nullptr;
    QLabel* lblMagVar = nullptr;
    QLabel* lblRange = nullptr;
    OptionGroup* typeGroup = nullptr;
    OptionGroup* rangeGroup = nullptr;
    QCheckBox* checkVORDME = nullptr;
    QCheckBox* checkVA = nullptr;
    QPushButton* cmdAutoMV = nullptr;
};

VorPanel::VorPanel(EditorHost& host) : FittedKindPanel(host)
{
    setObjectName("VorPanel");
    grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);

    grid->addLayout(
        MakeTopRow(this,
                   {{kVorIdentField, 5, QStringLiteral("Identifier"), QStringLiteral("WWWWW")},
                    {kVorNameField, 24, QStringLiteral("Name"), QString(24, QLatin1Char('n'))},
                    {kVorFrequencyField, 6, QStringLiteral("Frequency"), QStringLiteral("888.88")}},
                   fields.data()),
        0, 0, 1, 3);

    // The frame numbers its object names upwards from kVorLatField, so they match the slots below
    // only while the longitude and elevation indices follow it directly. The same holds for the
    // DME frame.
    PositionFrame vor = MakePositionFrame(this, "frameVOR", QStringLiteral("VOR position"),
                                          kVorLatField, LabelPlace::Above);
    fields[kVorLatField] = vor.latitude;
    fields[kVorLonField] = vor.longitude;
    fields[kVorElevField] = vor.elevation;
    grid->addWidget(vor.frame, 1, 0);

    PositionFrame dme = MakePositionFrame(this, "frameDME", QStringLiteral("DME position"),
                                          kVorDmeLatField, LabelPlace::Above);
    frameDME = dme.frame;
    frameDME->setEnabled(false);
    fields[kVorDmeLatField] = dme.latitude;
    fields[kVorDmeLonField] = dme.longitude;
    fields[kVorDmeElevField] = dme.elevation;
    grid->addWidget(frameDME, 1, 1);

    // The magnetic variation above the voice availability.
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    frameMV = new QGroupBox(QStringLiteral("Magnetic variation"), this);
    frameMV->setObjectName("frameMV");
    auto* mv = new QGridLayout(frameMV);
    mv->setContentsMargins(4, 2, 4, 4);
    mv->setHorizontalSpacing(6);
    mv->setVerticalSpacing(1);
    fields[kVorMagVarField] = MakeField(frameMV, kVorMagVarField, 6, QStringLiteral("W188.8"));
    lblMagVar = MakeLabel(frameMV, kVorMagVarField, QStringLiteral("Magnetic variation"),
                          fields[kVorMagVarField]);
    cmdAutoMV = new QPushButton(QStringLiteral("Auto MV"), frameMV);
    cmdAutoMV->setObjectName("cmdAutoMV");
    // In a dialog, an auto-default button could be pressed by the Enter key while the user is
    // typing in a field.
    cmdAutoMV->setAutoDefault(false);
    cmdAutoMV->setEnabled(false);
    mv->addWidget(lblMagVar, 0, 0, 1, 2);
    mv->addWidget(fields[kVorMagVarField], 1, 0);
    mv->addWidget(cmdAutoMV, 2, 0, 1, 2, Qt::AlignLeft);
    mv->setColumnStretch(1, 1);
    column->addWidget(frameMV);

    auto* frameVA = new QGroupBox(QStringLiteral("Voive availability"), this);
    frameVA->setObjectName("frameVA");
    auto* va = new QVBoxLayout(frameVA);
    va->setContentsMargins(4, 2, 4, 4);
    checkVA = new QCheckBox(QStringLiteral("Voice available"), frameVA);
    checkVA->setObjectName("checkVA");
    checkVA->setEnabled(false);
    va->addWidget(checkVA);
    column->addWidget(frameVA);
    column->addStretch(1);
    grid->addLayout(column, 1, 2);

    // The place of a caption in the list is the option number that Current reports as typeOption,
    // so reordering the captions changes what a stored choice means. With 3 rows, the first three
    // types fill the left column and the other two the right.
    typeGroup =
        new OptionGroup(this, "frameVORType", QStringLiteral("VOR type"), QStringLiteral("optVOR"),
                        {QStringLiteral("VOR"), QStringLiteral("VORDME"), QStringLiteral("TACAN"),
                         QStringLiteral("VORTAC"), QStringLiteral("DME only")},
                        {0, 1, 2, 3, 4}, 3, host, kVorTypeOptionsHelp);
    typeGroup->Below()->addWidget(MakeDividingLine(typeGroup), 0, 0, 1, 2);
    checkVORDME = new QCheckBox(QStringLiteral("DME not colocated"), typeGroup);
    checkVORDME->setObjectName("checkVORDME");
    checkVORDME->setEnabled(false);
    typeGroup->Below()->addWidget(checkVORDME, 1, 0, 1, 2);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(4);
    lower->addWidget(typeGroup);

    rangeGroup = new OptionGroup(
        this, "frameVORRange", QStringLiteral("VOR range class (custom)"),
        QStringLiteral("optVORRange"),
        {QStringLiteral("Unrestricted"), QStringLiteral("High altitude"),
         QStringLiteral("Low altitude"), QStringLiteral("Terminal"), QStringLiteral("Custom")},
        {0, 1, 2, 3, 4}, 3, host, kVorRangeOptionsHelp);
    const CustomRangeRow range = AddCustomRangeRow(rangeGroup, kVorRangeField);
    fields[kVorRangeField] = range.field;
    lblRange = range.label;
    lower->addWidget(rangeGroup, 1);
    grid->addLayout(lower, 2, 0, 1, 3);

    // Row 3 holds none of the panel's own controls and takes the spare height, which keeps the
    // frames together at the top.
    grid->setRowStretch(3, 1);
    ColourFrameCaptions(this);

    connect(typeGroup, &OptionGroup::selected, this, [this](int option) { TypeSelected(option); });
    connect(checkVORDME, &QCheckBox::toggled, this,
            [this](bool checked) { SeparateDmeToggled(checked); });
    connect(rangeGroup, &OptionGroup::selected, this,
            [this](int option) { RangeSelected(option); });
    connect(cmdAutoMV, &QPushButton::clicked, this, [this] { FillAutoMagVar(); });
    // Leaving either coordinate fills in the variation again. The setting is read when focus is
    // lost, not when the connection is made, and FillAutoMagVar itself ignores browse mode.
    for (const int index : {kVorLatField, kVorLonField}) {
        connect(fields[static_cast<std::size_t>(index)], &EditorField::focusLost, this, [this] {
            if (settings().ComputeMagVar) FillAutoMagVar();
        });
    }
}

void VorPanel::PlaceListArea(QWidget* listArea)
{
    listArea->setParent(this);
    // Column 3 lies to the right of the panel's own three columns, and the four rows include the
    // stretching one, so the list runs the full height.
    grid->addWidget(listArea, 0, 3, 4, 1);
}

// A text with a character outside Windows-1252 comes out as an empty string here, so the functions
// given this snapshot cannot tell it from an empty field; CheckField can, and rejects it. An
// option group with nothing selected gives -1.
VorFields VorPanel::Current() const
{
    VorFields f;
    for (int i = 0; i < kVorFieldCount; ++i)
        f.text[static_cast<std::size_t>(i)] = FieldBytes(i).value_or(std::string());
    f.typeOption = typeGroup->Selected();
    f.voiceAvailable = checkVA->isChecked();
    f.dmeNotColocated = checkVORDME->isChecked();
    f.rangeOption = rangeGroup->Selected();
    return f;
}

// The returned function holds its own copy of the path, so it refers neither to the panel nor to
// the context when it is called.
MagVarLookup VorPanel::Lookup() const
{
    const std::string path = host.Context().magVarFilePath;
    return [path](double lat, double lon) { return LookupMagVar(path, lat, lon); };
}

// Only gives the answer; storing it in fieldValid is up to the caller.
bool VorPanel::CheckField(int index) const
{
    const auto text = FieldBytes(index);
    return text && CheckVorField(index, *text, settings().UseSeconds, locale());
}

bool VorPanel::AllValid() const
{
    return VorAllValid(host.State().fieldValid, Current());
}

bool VorPanel::StrictFrequencyOk() const
{
    const auto text = FieldBytes(kVorFrequencyField);
    return text && VorFrequencyIsStrict(*text, locale());
}

std::string VorPanel::HelpText(int index) const
{
    return VorHelpText(index, settings().UseSeconds);
}

void VorPanel::ShowRecord(int recordIndex)
{
    const VorFields f = ShowVorRecord(Record(recordIndex), settings().UseSeconds, locale());
    const auto show = [&](int index) {
        Field(index)->setText(FromCp1252(f.text[static_cast<std::size_t>(index)]));
    };
    // In this order: from Cancel, in edit mode, each change runs its check or rule, and the
    // DME check box comes after the type so that it ends as the record says.
    for (const int index : {kVorIdentField, kVorNameField, kVorFrequencyField, kVorLatField,
                            kVorLonField, kVorElevField, kVorMagVarField})
        show(index);
    typeGroup->Select(f.typeOption);
    checkVA->setChecked(f.voiceAvailable);
    // The range goes empty, then option, then text. In edit mode with UseStandardRange off,
    // selecting a standard class clears the field, and selecting Custom marks it as not valid; a
    // text set before the option would be lost or lose the result of its check.
    Field(kVorRangeField)->clear();
    rangeGroup->Select(f.rangeOption);
    show(kVorRangeField);
    checkVORDME->setChecked(f.dmeNotColocated);
    // Called directly because the check box's rule does nothing in browse mode and does not run at
    // all when the box keeps its state. The DME texts follow last, since switching the frame off
    // empties those fields.
    ShowSeparateDme(f.dmeNotColocated);
    for (const int index : {kVorDmeLatField, kVorDmeLonField, kVorDmeElevField}) show(index);
}

void VorPanel::StoreRecord(int recordIndex)
{
    StoreVorRecord(Current(), settings().UseSeconds, locale(), Record(recordIndex));
}

// One call decides the state of all controls from the present texts, options and settings. The DME
// frame is not touched: while ShowSeparateDme has it switched off, the fields inside stay disabled
// whatever is set here.
void VorPanel::SetEditControls(bool edit)
{
    const VorEnabling e = SetVorEditControls(Current(), edit, settings());
    for (int i = 0; i < kVorFieldCount; ++i)
        Field(i)->setEnabled(e.fields[static_cast<std::size_t>(i)]);
    typeGroup->SetOptionsEnabled(e.typeOptions);
    // Set one by one, unlike the types, because the class options need not all share one state.
    for (int i = 0; i < kVorRangeOptionCount; ++i)
        rangeGroup->Option(i)->setEnabled(e.rangeOptions[static_cast<std::size_t>(i)]);
    checkVA->setEnabled(e.checkVA);
    checkVORDME->setEnabled(e.checkVORDME);
    cmdAutoMV->setEnabled(e.autoMV);
}

// The new VorFields supplies only the options and check boxes; its texts are not used, as the
// controls are emptied directly.
void VorPanel::ClearFields()
{
    VorFields f;
    ClearVorFields(f, host.State().fieldValid);
    for (int i = 0; i < kVorFieldCount; ++i) Field(i)->clear();
    typeGroup->Select(f.typeOption);
    rangeGroup->Select(f.rangeOption);
    checkVA->setChecked(f.voiceAvailable);
    checkVORDME->setChecked(f.dmeNotColocated);
}

void VorPanel::PrepareTable()
{
    PrepareVorTable(host.Context().Table<VorRecord>(), settings(), Lookup());
    if (settings().UseStandardRange)
        ShowStandardRangeFrame(rangeGroup, QStringLiteral("VOR range class (standard)"),
                               kVorRangeCustom, lblRange);
    // The longer title has to be in place before the panel is first shown, because the font is
    // fitted to the captions only then.
    if (settings().ComputeMagVar) {
        frameMV->setTitle(QStringLiteral("Magnetic variation (automatic)"));
        lblMagVar->setEnabled(false);
    }
}

// Enabling the frame ungreys its caption and labels but not its fields, which were disabled one by
// one and need their own setEnabled. That lets browse mode show a separate DME without opening it
// for typing.
void VorPanel::ShowSeparateDme(bool on)
{
    frameDME->setEnabled(on);
    if (!on)
        for (const int index : {kVorDmeLatField, kVorDmeLonField, kVorDmeElevField})
            Field(index)->clear();
}

// Also runs when ShowRecord or ClearFields selects a type, hence the test of the mode.
void VorPanel::TypeSelected(int option)
{
    if (!host.EditMode()) return;
    if (VorTypeHasSeparateDme(option)) {
        checkVORDME->setEnabled(true);
    } else {
        // Unchecking runs the check box's own rule.
        checkVORDME->setChecked(false);
        checkVORDME->setEnabled(false);
    }
    // Needed even after the unchecking above: a box that was already clear sends no toggled
    // signal, so its rule would not have updated the button.
    host.UpdateSaveButton();
}

// Unchecking empties and disables the three fields but writes no flags here; AllValid passes the
// state of the box along with them.
void VorPanel::SeparateDmeToggled(bool checked)
{
    if (!host.EditMode()) return;
    ShowSeparateDme(checked);
    for (const int index : {kVorDmeLatField, kVorDmeLonField, kVorDmeElevField}) {
        Field(index)->setEnabled(checked);
        // The texts now take part in the all-valid test: they count as they stand.
        if (checked) host.State().fieldValid[static_cast<std::size_t>(index)] = CheckField(index);
    }
    host.UpdateSaveButton();
}

void VorPanel::RangeSelected(int option)
{
    ApplyCustomRangeRule(host, option == kVorRangeCustom, Field(kVorRangeField), kVorRangeField);
}

// Serves both the Auto MV button and the loss of focus on latitude or longitude. When
// AutoMagVarText gives no text, the variation already in the field stays.
void VorPanel::FillAutoMagVar()
{
    if (!host.EditMode()) return;
    const auto text = AutoMagVarText(Current(), host.State().fieldValid, settings().UseSeconds,
                                     locale(), Lookup());
    // Setting the text runs the field's check as a typed change does.
    if (text) Field(kVorMagVarField)->setText(FromCp1252(*text));
}

}  // namespace

// The class is local to this source, so other code gets the panel only as a KindPanel, which the
// caller owns. The option groups keep a reference to host, so it must outlive the panel.
std::unique_ptr<KindPanel> MakeVorPanel(EditorHost& host)
{
    return std::make_unique<VorPanel>(host);
}

}  // namespace trwk

#include "vor_panel.moc"
