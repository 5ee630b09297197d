#pragma once
// Where the demo keeps its data, and the sample table it starts with.

#include <string>

// Override when not empty, else $XDG_DATA_HOME/qeldemo, else ~/.local/share/qeldemo.
// Raises fw::Exception when none of them can be found.
std::string DemoDataFolder(const std::string& Override);

// Makes Folder and the database file "fruit.sqlite" in it with the table fruit (id, name,
// ripeness) and a few sample rows, unless the file is there already. Returns the file's path;
// raises fw::Exception when the folder cannot be made.
std::string PrepareDemoDatabase(const std::string& Folder);

namespace fw {
class TPgDatabase;
}

// Makes the table fruit on the server, with the same columns and rows, unless it is there.
void PrepareServerDemoTable(fw::TPgDatabase& Database);
