// The NDB panel: seven fields and the "NDB range class" option group with its custom range.
#include "editor/ui/ndb_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <array>

#include "editor/ndb_fields.h"
#include "editor/ui/panel_parts.h"
#include "shell/support/program_context.h"
#include "shell/support/qt_text.h"

namespace trwk {

namespace {

// Lays out the NDB fields and range classes and moves their values between controls and NDB
// records. ShowRecord fills the controls from a record, and Current gathers them into one
// NdbFields value, on which storing, enabling and the overall validity test work. The validity
// flags are shared with the window through the host's state. Selecting a range class runs the
// custom range rule, so the order in which ShowRecord sets class and range text matters.
class NdbPanel : public FittedKindPanel {
    Q_OBJECT

public:
    explicit NdbPanel(EditorHost& host);

    int FieldCount() const override { return kNdbFieldCount; }
    EditorField* Field(int index) const override { return fields[static_cast<std::size_t>(index)]; }
    std::vector<int> LatitudeFields() const override { return {kNdbLatField}; }
    std::vector<int> LongitudeFields() const override { return {kNdbLonField}; }
    QSize WindowSizeTwips() const override { return QSize(7875, 3555); }
    void PlaceListArea(QWidget* listArea) override;

    bool CheckField(int index) const override;
    bool AllValid() const override;
    void ShowRecord(int recordIndex) override;
    void StoreRecord(int recordIndex) override;
    void SetEditControls(bool edit) override;
    void ClearFields() override;
    void PrepareTable() override;
    std::string HelpText(int index) const override;

private:
    const Settings& settings() const { return host.Context().settings; }
    const NumberLocale& locale() const { return host.Context().numberLocale; }
    // Returns a reference into the table, so StoreNdbRecord writes straight into it. The index is
    // not tested and must name an existing record.
    NdbRecord& Record(int recordIndex)
    {
        return host.Context().Table<NdbRecord>().records[static_cast<std::size_t>(recordIndex)];
    }
    NdbFields Current() const;

    std::array<EditorField*, kNdbFieldCount> fields{};
    QGridLayout* grid = nullptr;
    QLabel* lblRange = nullptr;
    OptionGroup* rangeGroup = nullptr;
};

NdbPanel::NdbPanel(EditorHost& host) : FittedKindPanel(host)
{
    setObjectName("NdbPanel");
    grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // MakeTopRow receives the bare array and fills the identifier and name entries itself; the
    // constructor assigns the other entries below.
    grid->addLayout(
        MakeTopRow(this,
                   {{kNdbIdentField, 5, QStringLiteral("Identifier"), QStringLiteral("WWWWW")},
                    {kNdbNameField, 24, QStringLiteral("Name"), QString(24, QLatin1Char('n'))}},
                   fields.data()),
        0, 0, 1, 2);

    // The position, and the frequency under a dividing line.
    PositionFrame position = MakePositionFrame(this, "frameNDB", QStringLiteral("NDB position"),
                                               kNdbLatField, LabelPlace::Left);
    fields[kNdbLatField] = position.latitude;
    fields[kNdbLonField] = position.longitude;
    fields[kNdbElevField] = position.elevation;
    // nextRow is the first free row under the position fields. If it is 3, the line goes to row 3,
    // the frequency to row 4, and the empty row 5 takes the spare height.
    position.grid->addWidget(MakeDividingLine(position.frame), position.nextRow, 0, 1, 2);
    fields[kNdbFrequencyField] =
        MakeField(position.frame, kNdbFrequencyField, 6, QStringLiteral("8888.8"));
    position.grid->addWidget(MakeLabel(position.frame, kNdbFrequencyField,
                                       QStringLiteral("Frequency"), fields[kNdbFrequencyField]),
                             position.nextRow + 1, 0);
    position.grid->addWidget(fields[kNdbFrequencyField], position.nextRow + 1, 1, Qt::AlignLeft);
    position.grid->setRowStretch(position.nextRow + 2, 1);
    grid->addWidget(position.frame, 1, 0);

    // From top to bottom HH, H, HM, HL, Custom: the index of a class is its range code.
    rangeGroup = new OptionGroup(this, "frameNDBRange", QStringLiteral("NDB range class (custom)"),
                                 QStringLiteral("optNDBRange"),
                                 {QStringLiteral("Custom"), QStringLiteral("HL (less than 25 NM)"),
                                  QStringLiteral("HM (25-49 NM)"), QStringLiteral("H (50-74 NM)"),
                                  QStringLiteral("HH (75 NM or more)")},
                                 {4, 3, 2, 1, 0}, 5, host, kNdbRangeOptionsHelp);
    const CustomRangeRow range = AddCustomRangeRow(rangeGroup, kNdbRangeField);
    fields[kNdbRangeField] = range.field;
    lblRange = range.label;
    grid->addWidget(rangeGroup, 1, 1);

    grid->setRowStretch(2, 1);
    ColourFrameCaptions(this);

    // The lambda captures this alone, and the plain name host would mean the constructor's
    // parameter, so the member is reached through this->host. The rule is told true for the Custom
    // class and false for the other four.
    connect(rangeGroup, &OptionGroup::selected, this, [this](int option) {
        ApplyCustomRangeRule(this->host, option == kNdbRangeCustom, Field(kNdbRangeField),
                             kNdbRangeField);
    });
}

void NdbPanel::PlaceListArea(QWidget* listArea)
{
    listArea->setParent(this);
    // Starts beside the top row and runs down three rows, past the frames and into the stretching
    // row 2, so the list gets the full height of the panel.
    grid->addWidget(listArea, 0, 2, 3, 1);
}

NdbFields NdbPanel::Current() const
{
    NdbFields f;
    // A text that cannot be converted is taken as empty; CheckField is what marks it invalid.
    for (int i = 0; i < kNdbFieldCount; ++i)
        f.text[static_cast<std::size_t>(i)] = FieldBytes(i).value_or(std::string());
    f.rangeOption = rangeGroup->Selected();
    return f;
}

bool NdbPanel::CheckField(int index) const
{
    const auto text = FieldBytes(index);
    return text && CheckNdbField(index, *text, settings().UseSeconds, locale());
}

bool NdbPanel::AllValid() const
{
    // Unlike the ILS test, this one also gets the present texts and range class, so its answer can
    // depend on them as well as on the flags.
    return NdbAllValid(host.State().fieldValid, Current());
}

std::string NdbPanel::HelpText(int index) const
{
    return NdbHelpText(index, settings().UseSeconds);
}

void NdbPanel::ShowRecord(int recordIndex)
{
    const NdbFields f = ShowNdbRecord(Record(recordIndex), settings().UseSeconds, locale());
    // In this order: from Cancel, in edit mode, each change runs its check or rule.
    for (const int index : {kNdbIdentField, kNdbNameField, kNdbFrequencyField, kNdbLatField,
                            kNdbLonField, kNdbElevField})
        Field(index)->setText(FromCp1252(f.text[static_cast<std::size_t>(index)]));
    // Emptied first so that the last step is a real change. If the field already showed 40 and the
    // record also holds 40, setting it again would raise no textChanged, and the flag would stay
    // as the class rule left it.
    Field(kNdbRangeField)->clear();
    rangeGroup->Select(f.rangeOption);
    Field(kNdbRangeField)->setText(FromCp1252(f.text[kNdbRangeField]));
}

void NdbPanel::StoreRecord(int recordIndex)
{
    StoreNdbRecord(Current(), settings().UseSeconds, locale(), Record(recordIndex));
}

void NdbPanel::SetEditControls(bool edit)
{
    // Uses the range class now selected, so the record must be shown or the fields cleared
    // beforehand.
    const NdbEnabling e = SetNdbEditControls(Current(), edit, settings().UseStandardRange);
    for (int i = 0; i < kNdbFieldCount; ++i)
        Field(i)->setEnabled(e.fields[static_cast<std::size_t>(i)]);
    for (int i = 0; i < kNdbRangeOptionCount; ++i)
        rangeGroup->Option(i)->setEnabled(e.rangeOptions[static_cast<std::size_t>(i)]);
}

void NdbPanel::ClearFields()
{
    NdbFields f;
    // Supplies the flags and the range class of a new record; the texts are emptied on the widgets
    // directly and not taken from f.
    ClearNdbFields(f, host.State().fieldValid);
    for (int i = 0; i < kNdbFieldCount; ++i) Field(i)->clear();
    rangeGroup->Select(f.rangeOption);
}

void NdbPanel::PrepareTable()
{
    // Runs whatever the settings are, since it receives them and decides for itself; just the
    // frame's caption and the custom controls depend on the test below.
    PrepareNdbTable(host.Context().Table<NdbRecord>(), settings());
    if (settings().UseStandardRange)
        ShowStandardRangeFrame(rangeGroup, QStringLiteral("NDB range class (standard)"),
                               kNdbRangeCustom, lblRange);
}

}  // namespace

std::unique_ptr<KindPanel> MakeNdbPanel(EditorHost& host)
{
    return std::make_unique<NdbPanel>(host);
}

}  // namespace trwk

#include "ndb_panel.moc"
