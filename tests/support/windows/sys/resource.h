// Windows has no per-process resource limits: tests that need one skip
// themselves there; this lets their sources compile.
#pragma once

typedef unsigned long long rlim_t;
struct rlimit {
	rlim_t rlim_cur;
	rlim_t rlim_max;
};
#define RLIMIT_AS 9
#define RLIMIT_FSIZE 1
inline int setrlimit(int, const struct rlimit *) { return -1; }
