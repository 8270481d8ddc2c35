// The ILS editor's fields, frames, options and rules inside the database editor window.
#include "editor/ui/ils_panel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

#include "editor/ils_fields.h"
#include "editor/ui/panel_parts.h"
#include "shell/support/program_context.h"
#include "shell/support/qt_text.h"

namespace trwk {

namespace {

// Builds the ILS controls and carries values between them and the ILS records. ShowRecord turns a
// record into texts and options and puts them on the controls; ReadState collects them again for
// StoreRecord, SetEditControls and the type rule. The validity flags live in the host's state,
// where the window's checks, ClearFields and the two rules set them and AllValid reads them. The
// toggled signals of the ILS type, DME and standard range controls start TypeClicked or
// RangeClicked, which act in edit mode alone. The options must be on the controls before
// SetEditControls runs, because it derives the enabling from them.
class IlsPanel : public KindPanel {
    Q_OBJECT

public:
    explicit IlsPanel(EditorHost& host);

    int FieldCount() const override { return kIlsFieldCount; }
    EditorField* Field(int index) const override
    {
        return txtinfo[static_cast<std::size_t>(index)];
    }
    std::vector<int> LatitudeFields() const override { return {kIlsLocLat, kIlsGsLat, kIlsDmeLat}; }
    std::vector<int> LongitudeFields() const override
    {
        return {kIlsLocLon, kIlsGsLon, kIlsDmeLon};
    }
    // Fits every label, frame and field of both coordinate styles at 96 dpi.
    QSize WindowSizeTwips() const override { return {10200, 6300}; }
    void PlaceListArea(QWidget* listArea) override;

    bool CheckField(int index) const override;
    // Looks at the flags alone and not at the options, so a rule that switches a field on or off
    // must bring that field's flag in line itself.
    bool AllValid() const override { return IlsAllValid(host.State().fieldValid); }
    void ShowRecord(int recordIndex) override;
    void StoreRecord(int recordIndex) override;
    void SetEditControls(bool edit) override;
    void ClearFields() override;
    void PrepareTable() override;
    std::string HelpText(int index) const override
    {
        return IlsHelpText(index, host.Context().settings.UseSeconds);
    }
    bool StrictFrequencyOk() const override;

private:
    EditorField* AddField(QWidget* parent, int index, int maxLength, int widthChars);
    QLabel* AddLabel(QWidget* parent, int index, const char* text, EditorField* field);
    // A label and its field in a two-column grid row.
    void AddRow(QGridLayout* grid, int row, QWidget* parent, int index, const char* label,
                int maxLength, int widthChars);

    IlsTextSettings TextSettings() const;
    IlsRecord& Record(int recordIndex) const;
    // The texts and options as the controls hold them.
    IlsFieldState ReadState() const;
    void SetText(int index, const std::string& cp1252Text);

    // Click of optILS, CheckDME or checkDMEGS.
    void TypeClicked();
    // UpdateIlsTypeControls: the glide slope and DME groups follow the ILS type and DME boxes.
    void UpdateIlsTypeControlsNow();
    // Click of checkSTDRG.
    void RangeClicked();

    // Field, SetText and the loops use the entries without a null test, so the constructor has to
    // add a field for each index.
    std::array<EditorField*, kIlsFieldCount> txtinfo{};
    // One slot more than there are fields: the range label sits at 16, so slot 15 stays null.
    std::array<QLabel*, 17> lblinfo{};
    std::array<QRadioButton*, 2> optILS{};
    QCheckBox* CheckDME = nullptr;
    QCheckBox* checkDMEGS = nullptr;
    QCheckBox* checkBC = nullptr;
    QCheckBox* checkSTDRG = nullptr;
    QGroupBox* frameLOC = nullptr;
    QGroupBox* frameGS = nullptr;
    QGroupBox* frameDME = nullptr;
    QGroupBox* frameRANGE = nullptr;
    QGroupBox* frameILSType = nullptr;
    QGridLayout* grid = nullptr;
    // True while a rule changes controls itself, so that their handlers stay out.
    bool suspended = false;
};

IlsPanel::IlsPanel(EditorHost& host) : KindPanel(host)
{
    setObjectName("IlsPanel");
    grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // Top row: identifier, name, frequency, each with its label above it.
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    // The field is made before its label because AddLabel needs it, although the label stands
    // above it in the column.
    const auto topField = [&](int index, const char* label, int maxLength, int widthChars) {
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        EditorField* field = AddField(this, index, maxLength, widthChars);
        QLabel* l = AddLabel(this, index, label, field);
        SetTopLabelColour(l);
        column->addWidget(l);
        column->addWidget(field);
        top->addLayout(column);
    };
    topField(kIlsIdent, "Identifier", 5, 7);
    topField(kIlsName, "Name", 24, 26);
    topField(kIlsFreq, "Frequency", 6, 8);
    top->addStretch(1);
    // Row 0 spans the three columns. Row 1 holds localizer, glide slope and ILS type, row 2 holds
    // range and DME, and cell (2, 2) stays free for PlaceListArea.
    grid->addLayout(top, 0, 0, 1, 3);

    // Coordinate fields are sized for the seconds style, their longer form.
    frameLOC = new QGroupBox("Localizer antenna", this);
    frameLOC->setObjectName("frameLOC");
    auto* loc = new QGridLayout(frameLOC);
    AddRow(loc, 0, frameLOC, kIlsLocLat, "Latitude", 10, 12);
    AddRow(loc, 1, frameLOC, kIlsLocLon, "Longitude", 11, 13);
    AddRow(loc, 2, frameLOC, kIlsLocElev, "Elevation (Ft)", 5, 6);
    AddRow(loc, 3, frameLOC, kIlsCourse, "Loc course (\u00b0)", 5, 6);
    AddRow(loc, 4, frameLOC, kIlsBeamWidth, "Beam width (\u00b0)", 4, 6);
    // The empty row below the last field takes the spare height, so the rows above keep together
    // at the top; the other frames do the same.
    loc->setRowStretch(5, 1);
    grid->addWidget(frameLOC, 1, 0);

    frameGS = new QGroupBox("Glide slope antenna (TDZ)", this);
    frameGS->setObjectName("frameGS");
    auto* gs = new QGridLayout(frameGS);
    AddRow(gs, 0, frameGS, kIlsGsLat, "Latitude", 10, 12);
    AddRow(gs, 1, frameGS, kIlsGsLon, "Longitude", 11, 13);
    AddRow(gs, 2, frameGS, kIlsGsElev, "Elevation (Ft)", 5, 6);
    AddRow(gs, 3, frameGS, kIlsGsAngle, "Glide slope", 4, 6);
    gs->setRowStretch(4, 1);
    grid->addWidget(frameGS, 1, 1);

    frameILSType = new QGroupBox("ILS type", this);
    frameILSType->setObjectName("frameILSType");
    auto* type = new QVBoxLayout(frameILSType);
    type->setSpacing(2);
    // Both buttons have the same parent, which makes them exclusive in Qt: checking one unchecks
    // the other, so callers set just the one they want.
    optILS[0] = new QRadioButton("Localizer only", frameILSType);
    optILS[0]->setObjectName("optILS(0)");
    optILS[1] = new QRadioButton("Full ILS", frameILSType);
    optILS[1]->setObjectName("optILS(1)");
    QFrame* line = MakeDividingLine(frameILSType);
    CheckDME = new QCheckBox("DME available", frameILSType);
    CheckDME->setObjectName("CheckDME");
    checkDMEGS = new QCheckBox("DME at Glide slope", frameILSType);
    checkDMEGS->setObjectName("checkDMEGS");
    // Has no toggled handler, so a change here runs no rule; ReadState picks up its state.
    checkBC = new QCheckBox("Backcourse available", frameILSType);
    checkBC->setObjectName("checkBC");
    for (QWidget* w :
         std::initializer_list<QWidget*>{optILS[0], optILS[1], line, CheckDME, checkDMEGS, checkBC})
        type->addWidget(w);
    type->addStretch(1);
    grid->addWidget(frameILSType, 1, 2);

    frameRANGE = new QGroupBox("ILS range", this);
    frameRANGE->setObjectName("frameRANGE");
    auto* range = new QGridLayout(frameRANGE);
    checkSTDRG = new QCheckBox("Standard FS2K range", frameRANGE);
    checkSTDRG->setObjectName("checkSTDRG");
    range->addWidget(checkSTDRG, 0, 0, 1, 2);
    AddRow(range, 1, frameRANGE, kIlsRange, "Range (NM)", 2, 4);
    range->setRowStretch(2, 1);
    grid->addWidget(frameRANGE, 2, 0);

    frameDME = new QGroupBox("DME antenna", this);
    frameDME->setObjectName("frameDME");
    auto* dme = new QGridLayout(frameDME);
    AddRow(dme, 0, frameDME, kIlsDmeLat, "Latitude", 10, 12);
    AddRow(dme, 1, frameDME, kIlsDmeLon, "Longitude", 11, 13);
    AddRow(dme, 2, frameDME, kIlsDmeElev, "Elevation (Ft)", 5, 6);
    dme->setRowStretch(3, 1);
    grid->addWidget(frameDME, 2, 1);
    // Spare height goes to row 2, where the list area stands, and not to the top row or the taller
    // frames.
    grid->setRowStretch(2, 1);

    ColourFrameCaptions(this);

    // Every field (from MakeField), option and check box starts disabled.
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             optILS[0], optILS[1], CheckDME, checkDMEGS, checkBC, checkSTDRG})
        b->setEnabled(false);

    // toggled, not clicked: the rules also run when the program sets the controls in edit
    // mode (Cancel shows the record again with editMode still on). An option button runs
    // its rule when it becomes selected.
    for (QRadioButton* option : optILS)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // A change of option toggles two buttons, one off and one on; this test keeps it to a
            // single run of the rule.
            if (on) TypeClicked();
        });
    connect(CheckDME, &QCheckBox::toggled, this, [this] { TypeClicked(); });
    connect(checkDMEGS, &QCheckBox::toggled, this, [this] { TypeClicked(); });
    connect(checkSTDRG, &QCheckBox::toggled, this, [this] { RangeClicked(); });
}

EditorField* IlsPanel::AddField(QWidget* parent, int index, int maxLength, int widthChars)
{
    // The width is given as a sample text of zeros: 7 for the identifier becomes "0000000", two
    // characters more than its maximum length of 5.
    EditorField* field = MakeField(parent, index, maxLength, QString(widthChars, QChar('0')));
    txtinfo[static_cast<std::size_t>(index)] = field;
    return field;
}

QLabel* IlsPanel::AddLabel(QWidget* parent, int index, const char* text, EditorField* field)
{
    // txtinfo(15) has lblinfo(16).
    const int labelIndex = index == kIlsRange ? 16 : index;
    // The captions are read as UTF-8 because some hold a degree sign.
    QLabel* label = MakeLabel(parent, labelIndex, QString::fromUtf8(text), field);
    lblinfo[static_cast<std::size_t>(labelIndex)] = label;
    return label;
}

void IlsPanel::AddRow(QGridLayout* rows, int row, QWidget* parent, int index, const char* label,
                      int maxLength, int widthChars)
{
    EditorField* field = AddField(parent, index, maxLength, widthChars);
    QLabel* l = AddLabel(parent, index, label, field);
    rows->addWidget(l, row, 0);
    rows->addWidget(field, row, 1);
}

void IlsPanel::PlaceListArea(QWidget* listArea)
{
    grid->addWidget(listArea, 2, 2);
}

IlsTextSettings IlsPanel::TextSettings() const
{
    const ProgramContext& context = host.Context();
    // Filled by position, so the order must follow the members of IlsTextSettings; the two
    // switches stand next to each other and are easily swapped.
    return {context.settings.UseSeconds, context.settings.UseStandardRange, context.numberLocale};
}

IlsRecord& IlsPanel::Record(int recordIndex) const
{
    // Gives a writable reference into the table even though the method is const, so StoreRecord
    // changes the table directly. The index is not tested here and must name an existing record.
    return host.Context().Table<IlsRecord>().records[static_cast<std::size_t>(recordIndex)];
}

// A text that Windows-1252 cannot hold becomes an empty string here, so the result does not tell
// it from an empty field. CheckField does keep them apart and reports such a text as invalid.
IlsFieldState IlsPanel::ReadState() const
{
    IlsFieldState state;
    for (int i = 0; i < kIlsFieldCount; ++i)
        state.texts[static_cast<std::size_t>(i)] =
            FieldBytes(i).value_or(std::string());
    // Reading one button is enough: with neither checked, as after construction, the type counts
    // as localizer only.
    state.options.fullIls = optILS[1]->isChecked();
    state.options.dmeAvailable = CheckDME->isChecked();
    state.options.dmeAtGlideSlope = checkDMEGS->isChecked();
    state.options.backCourse = checkBC->isChecked();
    state.options.standardRange = checkSTDRG->isChecked();
    return state;
}

void IlsPanel::SetText(int index, const std::string& cp1252Text)
{
    txtinfo[static_cast<std::size_t>(index)]->setText(FromCp1252(cp1252Text));
}

bool IlsPanel::CheckField(int index) const
{
    const auto text = FieldBytes(index);
    // The test of text must come first, since a failed conversion leaves nothing to dereference;
    // the field is then invalid without asking CheckIlsField.
    return text && CheckIlsField(index, *text, TextSettings());
}

bool IlsPanel::StrictFrequencyOk() const
{
    const auto text = FieldBytes(kIlsFreq);
    // A frequency that cannot be converted counts as failing the strict check, not as passing it.
    return text && IlsStrictFrequencyOk(*text, host.Context().numberLocale);
}

void IlsPanel::ShowRecord(int recordIndex)
{
    const IlsRecord& record = Record(recordIndex);
    // The complete set of texts and options is worked out before the first control changes, so a
    // rule that fires halfway cannot alter what is still to be shown.
    const IlsFieldState shown = ShowIlsRecord(record, TextSettings());
    const IlsOptions& o = shown.options;
    const auto texts = [&](int first, int last) {
        // Both ends are included: kIlsDmeLat to kIlsDmeElev sets fields 12, 13 and 14. The index
        // constants of a group must therefore stay contiguous.
        for (int i = first; i <= last; ++i) SetText(i, shown.texts[static_cast<std::size_t>(i)]);
    };
    // In this order: during Cancel each change runs its check or rule, and the DME boxes
    // are set after the ILS type so that they end as the record says.
    texts(kIlsIdent, kIlsBeamWidth);
    texts(kIlsGsLat, kIlsGsAngle);
    // A control that already has the wanted state emits no toggled, so during Cancel the rules run
    // just for the options that really change.
    optILS[o.fullIls ? 1 : 0]->setChecked(true);
    CheckDME->setChecked(o.dmeAvailable);
    // The order decides what touches the DME flags last in edit mode. With a separate DME the box
    // is cleared first and the checks of the three texts follow; otherwise the texts come first
    // and the box's rule follows them.
    if (o.dmeAvailable && record.dmeSeparate == 1) {
        checkDMEGS->setChecked(false);
        texts(kIlsDmeLat, kIlsDmeElev);
    } else {
        texts(kIlsDmeLat, kIlsDmeElev);
        checkDMEGS->setChecked(o.dmeAtGlideSlope);
    }
    checkBC->setChecked(o.backCourse);
    checkSTDRG->setChecked(o.standardRange);
    // Must come after the standard range box: checking it empties this field and unchecking it
    // marks the field invalid. Setting the text afterwards restores the record's value and lets
    // the check set the flag from it.
    SetText(kIlsRange, shown.texts[kIlsRange]);
}

void IlsPanel::StoreRecord(int recordIndex)
{
    // Only texts that passed their checks (or that Show produced) reach here, and those
    // always convert; on a value that cannot be stored the record is left as it was.
    StoreIlsRecord(ReadState(), TextSettings(), Record(recordIndex));
}

void IlsPanel::SetEditControls(bool edit)
{
    // The enabling is worked out from the options now on the controls, so the record must be
    // shown, or the fields cleared, before this call.
    const IlsEnabling e =
        SetIlsEditControls(ReadState().options, edit, host.Context().settings.UseStandardRange);
    for (int i = 0; i < kIlsFieldCount; ++i)
        txtinfo[static_cast<std::size_t>(i)]->setEnabled(e.fields[static_cast<std::size_t>(i)]);
    optILS[0]->setEnabled(e.options);
    optILS[1]->setEnabled(e.options);
    CheckDME->setEnabled(e.checkDme);
    checkDMEGS->setEnabled(e.checkDmeGs);
    checkBC->setEnabled(e.checkBc);
    checkSTDRG->setEnabled(e.checkStdRange);
    // These two frames are switched as a whole, while the other three stay enabled and just their
    // controls change. Qt remembers a child's own setting while its parent is disabled, so the
    // fields can be set before their frames.
    frameGS->setEnabled(e.frameGs);
    frameDME->setEnabled(e.frameDme);
}

void IlsPanel::ClearFields()
{
    IlsFieldState state = ReadState();
    // Sets the shared flags directly but the texts and options in a local copy, so the controls
    // are brought in line below. In edit mode the clearing would start the checks and overwrite
    // these flags, hence the call in browse mode.
    ClearIlsFields(state, host.State().fieldValid, host.Context().settings.UseStandardRange);
    for (EditorField* field : txtinfo) field->clear();
    optILS[0]->setChecked(true);
    CheckDME->setChecked(false);
    checkDMEGS->setChecked(false);
    checkBC->setChecked(false);
    checkSTDRG->setChecked(state.options.standardRange);
}

void IlsPanel::PrepareTable()
{
    // Without the standard range setting, table and range label stay as they are; past this line
    // the setting is known to be on, so PrepareIlsTable gets a plain true.
    if (!host.Context().settings.UseStandardRange) return;
    lblinfo[16]->setEnabled(false);
    PrepareIlsTable(host.Context().Table<IlsRecord>(), true);
}

void IlsPanel::TypeClicked()
{
    if (!host.EditMode() || suspended) return;
    UpdateIlsTypeControlsNow();
    // Comes after the rule, because the rule may change the flags that decide whether saving is
    // possible.
    host.UpdateSaveButton();
}

void IlsPanel::UpdateIlsTypeControlsNow()
{
    // Setting checkDMEGS below can emit toggled, which would call TypeClicked again in the middle
    // of this update; the flag makes that call return at once.
    suspended = true;
    IlsFieldState state = ReadState();
    // Takes the state by reference and may change it, so the "DME at Glide slope" option is
    // written back to its box from state afterwards.
    const IlsTypeControls c = UpdateIlsTypeControls(state, host.State().fieldValid, TextSettings());
    frameGS->setEnabled(c.glideSlopeEnabled);
    for (int i = kIlsGsLat; i <= kIlsGsAngle; ++i)
        txtinfo[static_cast<std::size_t>(i)]->setEnabled(c.glideSlopeEnabled);
    checkDMEGS->setChecked(state.options.dmeAtGlideSlope);
    checkDMEGS->setEnabled(c.dmeAtGsEnabled);
    frameDME->setEnabled(c.dmeEnabled);
    for (int i = kIlsDmeLat; i <= kIlsDmeElev; ++i)
        txtinfo[static_cast<std::size_t>(i)]->setEnabled(c.dmeEnabled);
    suspended = false;
}

void IlsPanel::RangeClicked()
{
    if (!host.EditMode() || suspended) return;
    EditorField* range = txtinfo[kIlsRange];
    if (checkSTDRG->isChecked()) {
        range->setEnabled(false);
        // Emptying the text runs its check; the rule then holds the flag true.
        range->clear();
        host.State().fieldValid[kIlsRange] = true;
    } else {
        range->setEnabled(true);
        // Set by hand because no text changes here, so no check runs. Checking the box had emptied
        // the field; after unchecking, saving stays blocked until a typed range such as 27 passes
        // its check.
        host.State().fieldValid[kIlsRange] = false;
    }
    host.UpdateSaveButton();
}

}  // namespace

std::unique_ptr<KindPanel> MakeIlsPanel(EditorHost& host)
{
    return std::make_unique<IlsPanel>(host);
}

}  // namespace trwk

#include "ils_panel.moc"
