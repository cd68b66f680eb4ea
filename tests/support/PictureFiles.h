// A picture file set for tests: the 26 entries of the picture table as
// loose files in a temporary folder, the development list two folders above
// the working directory (where the game looks for it), and the working
// directory changed to match. Entries not given hold bytes that are no
// image, so loading one that a test did not mean to load is fatal.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/TinyPng.h"
#include "support/WindowsCompat.h" // (mkdtemp on Windows)

class PictureFiles {
      public:
	explicit PictureFiles(const std::map<int, std::string> &entries)
	{
		std::string tmpl = (std::filesystem::temp_directory_path() / "hurlbat-pictures-XXXXXX").string();
		if (!mkdtemp(tmpl.data()))
			abort();
		dir_ = tmpl;
		std::filesystem::create_directories(file("run/here"));
		std::string list = "; pictures for the test\n";
		for (int i = 0; i < 26; i++) {
			auto it = entries.find(i);
			std::string path = file("pic" + std::to_string(i) + ".png");
			write(path, it == entries.end() ? std::string("no picture here") : it->second);
			list += path + "\n";
		}
		write(file("Picture.txt"), list);
		if (chdir(file("run/here").c_str()) != 0)
			abort();
	}

	~PictureFiles()
	{
		std::error_code ec;
		std::filesystem::remove_all(dir_, ec);
	}
	PictureFiles(const PictureFiles &) = delete;
	PictureFiles &operator=(const PictureFiles &) = delete;

      private:
	std::string dir_;
	std::string file(const std::string &name) const { return dir_ + "/" + name; }
	static void write(const std::string &path, const std::string &bytes)
	{
		std::ofstream out(path, std::ios::binary);
		out << bytes;
		if (!out)
			abort();
	}
};

// Picture 2 as the name entry screen's picture: white, with the 30x30
// square at (20, 150) in four 15x15 quarters of these colours.
constexpr unsigned int kQuarterTL = 0xFFFF0000u, kQuarterTR = 0xFF00FF00u, kQuarterBL = 0xFF0000FFu,
                       kQuarterBR = 0xFFFFFF00u;

inline std::string nameEntryPng()
{
	std::vector<uint32_t> pixels(320 * 240, 0xFFFFFFFFu);
	for (int y = 0; y < 30; y++)
		for (int x = 0; x < 30; x++)
			pixels[(150 + y) * 320 + 20 + x] =
			    y < 15 ? (x < 15 ? kQuarterTL : kQuarterTR) : (x < 15 ? kQuarterBL : kQuarterBR);
	return encodePng(320, 240, pixels);
}
