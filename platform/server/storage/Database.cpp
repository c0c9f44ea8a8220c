#include "server/storage/Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace server {
namespace {

constexpr int kBusyMilliseconds = 2000;

int bind(sqlite3_stmt* statement, int position, const Database::Parameter& parameter) {
    if (const auto* text = std::get_if<std::string>(&parameter)) {
        return sqlite3_bind_text(statement, position, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    return sqlite3_bind_int64(statement, position, std::get<std::int64_t>(parameter));
}

Database::Row currentRow(sqlite3_stmt* statement) {
    Database::Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.emplace_back(text ? text : "");
    }
    return row;
}

}  // namespace

Database::Database(const std::string& file) : file(file), connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(file.c_str(), &opened);
    connection.reset(opened);
    if (status != SQLITE_OK) fail();
    sqlite3_busy_timeout(opened, kBusyMilliseconds);
    // With a write-ahead log a commit outlives the process without waiting for the disk.
    runScript("PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
}

void Database::runScript(const char* statements) {
    if (sqlite3_exec(connection.get(), statements, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
}

std::vector<Database::Row> Database::run(const char* statement, const std::vector<Parameter>& parameters) {
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(connection.get(), statement, -1, &prepared, nullptr) != SQLITE_OK) fail();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);

    int position = 0;
    for (const Parameter& parameter : parameters) {
        if (server::bind(prepared, ++position, parameter) != SQLITE_OK) fail();
    }
    std::vector<Row> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(currentRow(prepared));
    if (status != SQLITE_DONE) fail();
    return rows;
}

void Database::fail() const {
    throw std::runtime_error("The server's database " + file + " cannot be used: " + sqlite3_errmsg(connection.get()));
}

Database::Transaction::Transaction(Database& database) : database(database) {
    database.runScript("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    if (!committed) sqlite3_exec(database.connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::commit() {
    database.runScript("COMMIT");
    committed = true;
}

}  // namespace server
