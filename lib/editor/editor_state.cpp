/*
 * Builds the editor window's captions and questions from the kind word or the file title, and
 * gives the window a few operations on a record table whose kind is known only at run time. Each
 * table function visits the variant, so one generic lambda serves every kind, and the alternative
 * the table already holds decides the record type. Indices go unchecked, so the caller must keep
 * them inside the table.
 */
#include "lib/editor/editor_state.h"

#include <variant>

#include "lib/core/cp1252.h"
#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_words.h"
#include "lib/editor/editor_model.h"

namespace trwk {

EditorTexts EditorTextsOf(NavaidKind kind)
{
    const std::string word(KindWord(kind));
    EditorTexts texts;
    texts.listName = "List" + word;
    texts.editCaption = "&Edit " + word;
    texts.addCaption = "&Add " + word;
    texts.deleteCaption = "&Delete " + word;
    texts.deleteQuestion = "Confirm you want to delete this " + word + " record?";
    // Asked where the kind's editor has a strict frequency check.
    if (DescriptionOf(kind).strictFrequency)
        texts.frequencyQuestion =
            "The navaid frequency is not a valid " + word + " frequency - Accept anyway?";
    return texts;
}

std::string EditorCaption(const std::string& fileTitleUtf8)
{
    return "Database Editor (" + UpperCaseUtf8(fileTitleUtf8) + ")";
}

std::string SaveQuestion(const std::string& fileTitleUtf8)
{
    return "Save any changes to the " + UpperCaseUtf8(fileTitleUtf8) + " database?";
}

std::string FileChangedQuestion(const std::string& fileTitleUtf8)
{
    return "The " + UpperCaseUtf8(fileTitleUtf8) +
           " database file has been changed by another program since it was read.\n"
           "Save this window's records over it (Yes), or read the file again and lose the "
           "changes made in this window (No)?";
}

std::string FileRemovedQuestion(const std::string& fileTitleUtf8)
{
    return "The " + UpperCaseUtf8(fileTitleUtf8) +
           " database file has been removed by another program since it was read.\n"
           "Write this window's records to it again?";
}

std::string FileReadAgainNote(const std::string& fileTitleUtf8)
{
    return UpperCaseUtf8(fileTitleUtf8) + " was changed by another program and has been read again";
}

std::string FileRemovedNote(const std::string& fileTitleUtf8)
{
    return UpperCaseUtf8(fileTitleUtf8) +
           " was removed by another program; Save writes this window's records to it again";
}

std::string RecordIdentifier(const AnyRecordTable& table, int recordIndex)
{
    return std::visit(
        [recordIndex](const auto& t) {
            // The result is a copy, so it stays good when the table grows or the record changes.
            // The padding blanks are still in it.
            return std::string(View(t.records[static_cast<std::size_t>(recordIndex)].identifier));
        },
        table);
}

void BlankRecordIdentifier(AnyRecordTable& table, int recordIndex)
{
    std::visit(
        [recordIndex](auto& t) {
            // The record keeps its row, so the indices of the records behind it do not shift.
            t.records[static_cast<std::size_t>(recordIndex)].identifier.fill(' ');
        },
        table);
}

int RecordCount(const AnyRecordTable& table)
{
    return std::visit([](const auto& t) { return static_cast<int>(t.records.size()); }, table);
}

int AppendRecord(AnyRecordTable& table)
{
    return std::visit(
        [](auto& t) {
            // The new row looks like a deleted one until an identifier is stored in it. Growing
            // the table can move its records, so references taken earlier must not be used
            // afterwards.
            t.records.emplace_back();
            t.records.back().identifier.fill(' ');
            return static_cast<int>(t.records.size()) - 1;
        },
        table);
}

void RemoveLastRecord(AnyRecordTable& table)
{
    // The table must hold at least one record: pop_back on an empty container is undefined.
    std::visit([](auto& t) { t.records.pop_back(); }, table);
}

Outcome ReadAnyDatabaseFile(const std::string& path, const std::string& fileTitle,
                            AnyRecordTable& table)
{
    // The alternative that table holds on entry picks the reader, so the caller must put a table
    // of the right kind there first, even an empty one.
    return std::visit([&](auto& t) { return ReadDatabaseFile(path, fileTitle, t); }, table);
}

Outcome WriteAnyDatabaseFile(const std::string& path, const std::string& fileTitle,
                             const AnyRecordTable& table, bool showMessage)
{
    return std::visit(
        [&](const auto& t) { return WriteDatabaseFile(path, fileTitle, t, showMessage); }, table);
}

}  // namespace trwk
