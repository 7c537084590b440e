#pragma once
// The build's plain install (`cmake --install` into a scratch prefix), made once per test
// process and removed at its end.

#include <map>
#include <string>

struct InstalledTree {
    std::string prefix;
    int status = -1;
    std::string log;

    std::string Path(const std::string& relative) const { return prefix + "/" + relative; }
};

const InstalledTree& Installed();

// The [Desktop Entry] group of a desktop file: key (with its locale, as "Name[zh_CN]") to value.
std::map<std::string, std::string> ReadDesktopEntry(const std::string& path);

extern const char kAppId[];
