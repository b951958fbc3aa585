// The argument or environment vector of posix_spawn over strings the caller keeps alive.
#pragma once

#include <string>
#include <vector>

inline std::vector<char*> SpawnVector(std::vector<std::string>& strings) {
    std::vector<char*> v;
    v.reserve(strings.size() + 1);
    for (std::string& s : strings)
        v.push_back(s.data());
    v.push_back(nullptr);
    return v;
}
