#pragma once
// A temporary program folder for link tests: its English language file holds the
// link's messages as "T<id>" (T2004 for text 2004 ...), the texts of the
// hand-over question and the model's display name (text 8901) the same way, so a
// test can tell which message was shown. It is the program folder for the life
// of the object; the folder above it is the test's own, so an edition table
// ("Version.ini") and other programs' folders can be put there.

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
        : saved_(gAppPath), root_(std::filesystem::temp_directory_path() /
                                  (tag + "-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(reinterpret_cast<uintptr_t>(this)))),
          path_(root_ / "prog") {
        std::filesystem::create_directories(path_ / "language");
        std::ofstream ini(path_ / "language" / "english.ini");
        ini << "[OTHER]\n";
        for (int id : {2002, 2003, 2004, 2005, 2006, 2007, 2008, 8901, 9012, 9080, 9081, 9082, 9083, 9086})
            ini << id << "=T" << id << "\n";
        ini.close();
        gAppPath = path_.string();
        ModFunLang::SetLanguage(1);
    }
    ~LinkTextFolder() {
        gAppPath = saved_;
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    LinkTextFolder(const LinkTextFolder&) = delete;
    LinkTextFolder& operator=(const LinkTextFolder&) = delete;

    // The program folder, and the folder above it.
    const std::filesystem::path& path() const { return path_; }
    const std::filesystem::path& root() const { return root_; }

private:
    std::string saved_;
    std::filesystem::path root_;
    std::filesystem::path path_;
};
