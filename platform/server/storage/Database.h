// SQLite, with values always bound as parameters and errors thrown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

class Database {
public:
    using Parameter = std::variant<std::int64_t, std::string>;
    using Row = std::vector<std::string>;

    explicit Database(const std::string& file);

    void runScript(const char* statements);
    std::vector<Row> run(const char* statement, const std::vector<Parameter>& parameters = {});

    // Undoes everything since it was made, unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        ~Transaction();
        void commit();

    private:
        Database& database;
        bool committed = false;
    };

private:
    [[noreturn]] void fail() const;

    std::string file;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

}  // namespace server
