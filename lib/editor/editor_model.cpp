/*
 * Holds the state of one editor form: the texts and options, which controls are enabled, and which
 * fields are marked as wrong. What differs between the kinds is reached through the functions of
 * the description, while this code decides when they run. Show loads a record, BeginEdit or
 * BeginAdd opens it for editing, the setters take the user's input, and Store writes it back.
 * BeginEdit keeps the texts as a baseline, and validation and storing both treat a text that still
 * equals its baseline as untouched.
 */
#include "lib/editor/editor_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace trwk {

// An index outside the fields gives an empty text. The seconds variant is used only where a field
// has one.
std::string EditorDescription::HelpText(int index, bool useSeconds) const
{
    if (index < 0 || index >= FieldCount()) return std::string();
    const FieldDescription& f = fields[static_cast<std::size_t>(index)];
    return useSeconds && !f.helpSeconds.empty() ? f.helpSeconds : f.help;
}

// Turns an id into an index; the first match wins. An unknown id ends the program, so callers may
// index with the result unchecked.
int EditorDescription::FieldPlace(int id) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].id == id) return static_cast<int>(i);
    // Every id a kind names is in its description.
    std::abort();
}

int EditorDescription::ChoicePlace(int id) const
{
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].id == id) return static_cast<int>(i);
    std::abort();
}

// The lambda's written return type matters: with a deduced one it would return a copy, and the
// reference given back would dangle.
const EditorDescription& DescriptionOf(NavaidKind kind)
{
    return VisitKind(kind, [](auto traits) -> const EditorDescription& {
        return KindDescription<typename decltype(traits)::Record>();
    });
}

// Returns a copy, so changes reach the table only through PutRecord. The index is not checked. The
// stated return type gives the visitor one result type for all kinds, as std::visit demands.
AnyRecord RecordAt(const AnyRecordTable& table, int index)
{
    return std::visit(
        [index](const auto& t) -> AnyRecord { return t.records[static_cast<std::size_t>(index)]; },
        table);
}

void PutRecord(AnyRecordTable& table, int index, const AnyRecord& record)
{
    std::visit(
        [&](auto& t) {
            using Record = typename std::decay_t<decltype(t.records)>::value_type;
            // A record of another kind than the table's makes std::get throw, and the table stays
            // as it was.
            t.records[static_cast<std::size_t>(index)] = std::get<Record>(record);
        },
        table);
}

// Only the address of the description is kept, so it must outlive the model. Fields, options and
// commands start disabled until a rule enables them. With no baseline yet, every field counts as
// changed.
EditorModel::EditorModel(const EditorDescription& kindDescription, EditorSettings textSettings)
    : description(&kindDescription), settings(std::move(textSettings))
{
    const auto fields = static_cast<std::size_t>(kindDescription.FieldCount());
    values.texts.assign(fields, std::string());
    values.checked.assign(kindDescription.choices.size(), false);
    controls.fieldEnabled.assign(fields, false);
    controls.fieldApplies.assign(fields, true);
    controls.choiceEnabled.assign(kindDescription.choices.size(), false);
    controls.frameEnabled.assign(kindDescription.frames.size(), true);
    controls.commandEnabled.assign(kindDescription.commands.size(), false);
    baseline.assign(fields, std::nullopt);
    marked.assign(fields, false);
}

const std::string& EditorModel::Text(int field) const
{
    return values.texts[static_cast<std::size_t>(field)];
}

bool EditorModel::Checked(int choice) const
{
    return values.checked[static_cast<std::size_t>(choice)];
}

bool EditorModel::Changed(int field) const
{
    if (OwnTextChanged(field)) return true;
    // When a whole group was empty at the start of editing, text in one member makes all of them
    // count as changed, so the ones still blank are checked too. If any member had text or has no
    // baseline, each stands for itself.
    for (const std::vector<int>& group : description->fieldGroups) {
        if (std::find(group.begin(), group.end(), field) == group.end()) continue;
        const auto empty = [this](int member) {
            const auto& kept = baseline[static_cast<std::size_t>(member)];
            return kept && kept->empty();
        };
        if (std::all_of(group.begin(), group.end(), empty) &&
            std::any_of(group.begin(), group.end(),
                        [this](int member) { return OwnTextChanged(member); }))
            return true;
    }
    return false;
}

// Compares with the baseline rather than recording keystrokes: 341.5 typed over with 342 and then
// restored is unchanged again. Without a baseline the answer is always true.
bool EditorModel::OwnTextChanged(int field) const
{
    const auto& kept = baseline[static_cast<std::size_t>(field)];
    return !kept || *kept != Text(field);
}

bool EditorModel::Valid(int field) const
{
    // A stored text that the user leaves alone passes even if the check would refuse it, so an old
    // record can be edited without first correcting its other fields.
    if (!Changed(field)) return true;
    const FieldDescription& f = description->fields[static_cast<std::size_t>(field)];
    return f.check(Text(field), settings);
}

bool EditorModel::Marked(int field) const
{
    return marked[static_cast<std::size_t>(field)];
}

bool EditorModel::AllValid() const
{
    for (int i = 0; i < description->FieldCount(); ++i)
        if (controls.fieldApplies[static_cast<std::size_t>(i)] && !Valid(i)) return false;
    return true;
}

void EditorModel::RunRules(EditorEvent event, int choice)
{
    // The rules write straight into values, so this copy is the only way to tell afterwards which
    // texts they changed.
    const std::vector<std::string> before = values.texts;
    description->rules(event, choice, values, controls, settings);
    for (int i = 0; i < description->FieldCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A field that no longer takes part loses its stored text: taking part again, its
        // text counts as it stands.
        if (!controls.fieldApplies[index]) baseline[index].reset();
        // A text that a rule changes in edit mode is checked as a typed one.
        if (editMode && values.texts[index] != before[index]) marked[index] = !Valid(i);
    }
}

void EditorModel::Show(const AnyRecord& record)
{
    EditorValues shown = description->show(record, settings);
    if (!editMode) {
        values = std::move(shown);
        RunRules(EditorEvent::Shown, -1);
        return;
    }
    // Cancel: every text and option that changes runs its check or rule, in the order of the
    // fields and then of the options, so that the options end as the record says.
    for (int i = 0; i < description->FieldCount(); ++i)
        SetTextChecked(i, shown.texts[static_cast<std::size_t>(i)]);
    for (std::size_t c = 0; c < shown.checked.size(); ++c) {
        if (values.checked[c] == shown.checked[c]) continue;
        // Set directly because SetChoice ignores switching off an option of a group.
        values.checked[c] = shown.checked[c];
        RunRules(EditorEvent::Choice, static_cast<int>(c));
    }
    // The rules may have emptied texts that the record fills.
    for (int i = 0; i < description->FieldCount(); ++i)
        SetTextChecked(i, shown.texts[static_cast<std::size_t>(i)]);
    // A rule may also have switched options, so the record's state is put back before the final
    // run.
    values.checked = shown.checked;
    RunRules(EditorEvent::Shown, -1);
    // A rule run while the record is shown again asks for no focus.
    controls.focusField.reset();
}

// An equal text returns early and keeps its mark, unlike in SetText, which checks again each time.
// The text is stored first because Valid reads it from values.
void EditorModel::SetTextChecked(int field, std::string text)
{
    auto& current = values.texts[static_cast<std::size_t>(field)];
    if (current == text) return;
    current = std::move(text);
    marked[static_cast<std::size_t>(field)] = !Valid(field);
}

void EditorModel::BeginEdit()
{
    // Runs before editMode is set, so texts that the rule changes get no mark and become part of
    // the baseline taken below.
    RunRules(EditorEvent::Edit, -1);
    editMode = true;
    for (int i = 0; i < description->FieldCount(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        baseline[index] = controls.fieldApplies[index]
                              ? std::optional<std::string>(values.texts[index])
                              : std::nullopt;
        marked[index] = false;
    }
}

void EditorModel::BeginAdd()
{
    values = description->clear(values, settings);
    // A new record has nothing to compare with, so every field counts as changed and even the
    // blank ones must pass their checks.
    baseline.assign(baseline.size(), std::nullopt);
    RunRules(EditorEvent::Edit, -1);
    editMode = true;
}

void EditorModel::EndEdit()
{
    // Cleared first, so that texts changed by the Browse rule are not marked.
    editMode = false;
    RunRules(EditorEvent::Browse, -1);
}

void EditorModel::SetText(int field, std::string text)
{
    if (!editMode) {
        values.texts[static_cast<std::size_t>(field)] = std::move(text);
        return;
    }
    auto& current = values.texts[static_cast<std::size_t>(field)];
    current = std::move(text);
    marked[static_cast<std::size_t>(field)] = !Valid(field);
}

// An option of a group can't be switched off by itself, only replaced. With option 1 selected,
// setting option 3 of the same group clears 1, sets 3 and runs the rules once, for 3. An option
// without a group toggles freely.
void EditorModel::SetChoice(int choice, bool on)
{
    const auto index = static_cast<std::size_t>(choice);
    if (!editMode || values.checked[index] == on) return;
    const std::optional<int> group = description->choices[index].group;
    if (group) {
        if (!on) return;
        for (std::size_t c = 0; c < values.checked.size(); ++c)
            if (description->choices[c].group == group) values.checked[c] = false;
    }
    values.checked[index] = on;
    RunRules(EditorEvent::Choice, choice);
}

// Leaving a source field fills the computed one only if the setting asks for it; RunCommand does
// the same on request, whatever the setting.
void EditorModel::LeaveField(int field)
{
    if (!editMode || !settings.computeMagVar) return;
    const auto& sources = description->fillSources;
    if (std::find(sources.begin(), sources.end(), field) != sources.end()) RunFill();
}

void EditorModel::RunCommand(int command)
{
    if (!editMode || command != 0) return;
    RunFill();
}

void EditorModel::RunFill()
{
    if (!description->fill || !description->fillField) return;
    // One invalid source stops the fill, and the target keeps its text. An untouched source counts
    // as valid.
    for (const int source : description->fillSources)
        if (!Valid(source)) return;
    if (auto text = description->fill(values, settings)) SetText(*description->fillField, *text);
}

bool EditorModel::StrictFrequencyOk() const
{
    if (!description->strictFrequency) return true;
    // The frequency is txtinfo(2) in every kind.
    return description->strictFrequency(Text(2), settings);
}

StoreResult EditorModel::Store(AnyRecord& record)
{
    std::vector<bool> kept(static_cast<std::size_t>(description->FieldCount()));
    // Tells the description which fields are untouched, with the group rule of Changed included.
    for (int i = 0; i < description->FieldCount(); ++i)
        kept[static_cast<std::size_t>(i)] = !Changed(i);
    // The description writes into a copy, so a failed store leaves the caller's record as it was
    // and marks the field at fault, if one is named.
    AnyRecord stored = record;
    const StoreResult result = description->store(values, kept, settings, stored);
    if (!result.ok) {
        if (result.field) marked[static_cast<std::size_t>(*result.field)] = true;
        return result;
    }
    record = stored;
    return result;
}

// Reading the request also clears it, so the focus moves once for each request.
std::optional<int> EditorModel::TakeFocusRequest()
{
    return std::exchange(controls.focusField, std::nullopt);
}

}  // namespace trwk
