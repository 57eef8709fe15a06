// Builds the template of the local history database from its schema text:
//   make_history_template SCHEMA.sql OUTPUT.db
// The file is written under a temporary name and renamed at the end, so a parallel build never
// sees half a template.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_history_template SCHEMA.sql OUTPUT.db\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_history_template: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream schema;
    schema << in.rdbuf();
    const std::string output = argv[2];
    const std::string building = output + ".building";
    std::remove(building.c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(building.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "make_history_template: %s\n", sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    char* error = nullptr;
    if (sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "make_history_template: %s\n", error ? error : "error");
        sqlite3_free(error);
        sqlite3_close(db);
        std::remove(building.c_str());
        return 1;
    }
    sqlite3_close(db);
    if (std::rename(building.c_str(), output.c_str()) != 0) {
        std::perror("make_history_template");
        return 1;
    }
    return 0;
}
