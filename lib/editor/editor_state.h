// The state of one open database editor window, the texts of the window that depend only
// on the navaid kind, and the record table rows the window itself touches. No Qt.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/core/file_identity.h"
#include "lib/core/navaid_kind.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk {

// One set per open editor window.
struct EditorState {
    // Edit mode (editing an existing record or a new one); false in browse mode. Which
    // texts are valid is the editor model's (editor/editor_model.h).
    bool editMode = false;
    // The record being edited is a new one.
    bool addingRecord = false;
    // No change committed to the record table waits to be written to the file.
    bool databaseSaved = true;
    // Entries in the identifier list.
    std::int16_t listCount = 0;
    // The identifier field's text when editing of an existing record began (UTF-8).
    std::string identAtEditStart;
    // Name of the database file without its folder, and its full path (UTF-8).
    std::string fileTitle;
    std::string filePath;
    // The database file as it was when the window's records were read from it or last
    // written to it: a file that differs now was changed by another program meanwhile.
    FileIdentity fileIdentity;
};

// The captions and questions of the editor window that differ only by the kind word.
struct EditorTexts {
    std::string listName;        // "ListILS"
    std::string editCaption;     // "&Edit ILS"
    std::string addCaption;      // "&Add ILS"
    std::string deleteCaption;   // "&Delete ILS"
    std::string deleteQuestion;  // "Confirm you want to delete this ILS record?"
    // "The navaid frequency is not a valid ILS frequency - Accept anyway?"; empty for the
    // NDB kind, which asks nothing at OK.
    std::string frequencyQuestion;
};

EditorTexts EditorTextsOf(NavaidKind kind);

// "Database Editor (NAME.ILS)": the window caption, the file title in capitals.
std::string EditorCaption(const std::string& fileTitleUtf8);
// "Save any changes to the NAME.ILS database?"
std::string SaveQuestion(const std::string& fileTitleUtf8);

// The question before a write over a file that another program has changed or replaced since
// it was read: Yes saves over it, No reads it again (the window's changes are lost), Cancel
// does neither. "The NAME.ILS database file has been changed by another program since it was
// read. ..."
std::string FileChangedQuestion(const std::string& fileTitleUtf8);
// The question before a write to a file that another program has removed since it was read:
// Yes writes it again, No does not.
std::string FileRemovedQuestion(const std::string& fileTitleUtf8);
// The help line after the file was read again because another program had changed it.
std::string FileReadAgainNote(const std::string& fileTitleUtf8);
// The help line when another program has removed the file and the window holds the only
// copy of its records.
std::string FileRemovedNote(const std::string& fileTitleUtf8);

// Rows of the record table, whatever its kind. Indices are record indices (0-based) and
// must lie inside the table.
//
// The identifier of record i as stored: 5 Windows-1252 bytes, blank-padded.
std::string RecordIdentifier(const AnyRecordTable& table, int recordIndex);
// Blanks the identifier of record i (a deleted record: the writer leaves it out).
void BlankRecordIdentifier(AnyRecordTable& table, int recordIndex);
// Number of records in the table, deleted ones included.
int RecordCount(const AnyRecordTable& table);
// Appends a record with every field zero and a blank identifier; gives its index. The
// caller keeps the table below kMaxRecords (the window refuses Add at that size).
int AppendRecord(AnyRecordTable& table);
// Removes the last record again (an Add whose record could not be stored).
void RemoveLastRecord(AnyRecordTable& table);
// ReadDatabaseFile of the table's kind (on failure the table is empty).
Outcome ReadAnyDatabaseFile(const std::string& path, const std::string& fileTitle,
                            AnyRecordTable& table);
// WriteDatabaseFile of the table's kind (records with a blank identifier left out).
Outcome WriteAnyDatabaseFile(const std::string& path, const std::string& fileTitle,
                             const AnyRecordTable& table, bool showMessage);

}  // namespace trwk
