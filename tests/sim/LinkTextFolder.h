#pragma once
// A temporary program folder for link tests: its English language file holds the
// link's messages as "T<id>" (T2004 for text 2004 ...), so a test can tell which
// message was shown. It is the program folder for the life of the object.

#include "core/ModFunLang.h"
#include "core/settings/FileIO.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

class LinkTextFolder {
public:
    explicit LinkTextFolder(const std::string& tag)
        : saved_(gAppPath), path_(std::filesystem::temp_directory_path() /
                                  (tag + "-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        std::filesystem::create_directories(path_ / "language");
        std::ofstream ini(path_ / "language" / "english.ini");
        ini << "[OTHER]\n";
        for (int id : {2002, 2003, 2004, 2005, 2006, 2007, 2008, 9012})
            ini << id << "=T" << id << "\n";
        ini.close();
        gAppPath = path_.string();
        ModFunLang::SetLanguage(1);
    }
    ~LinkTextFolder() {
        gAppPath = saved_;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    LinkTextFolder(const LinkTextFolder&) = delete;
    LinkTextFolder& operator=(const LinkTextFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::string saved_;
    std::filesystem::path path_;
};
