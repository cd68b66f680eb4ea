// The synthesizer: renders one score of assets/sound/ into a 16-bit mono WAV
// file and, when a second output is named, the same samples as Ogg Vorbis
// (tools/synth/Vorbis.cpp). The build runs it for the game's four sound
// effects (WAV: short, and played many at a time) and four music pieces
// (packed as Ogg Vorbis, with the WAV beside it for comparison)
// (cmake/assets.cmake).
//
// A score is a text file of lines:
//   # comment
//   rate 44100                  sample rate (default 44100)
//   tempo 150                   quarter notes per minute
//   level -18                   loudness of the sounding parts, dB of full scale
//   loop 23690 90               looping piece: the loop body starts at this
//                               sample; a tail of this many milliseconds follows
//                               the body and repeats its start
//   echo 0.18 0.3 0.2           a soft echo: delay in seconds, feedback, level
//   instrument NAME key=value ...
//   track NAME: notes           plays from the start (pieces that do not loop)
//   intro NAME: notes           looping piece: ends exactly at the loop start
//   body NAME: notes            looping piece: the part that repeats
// Several lines may name the same instrument; each is a voice of its own.
//
// Notes are written as a music macro line: c d e f g a b with + or # (sharp)
// or - (flat), then an optional length (1 whole, 2 half, 4 quarter, 8, 16,
// 32) and dots; r is a rest; o4 sets the octave (o4 a is 440 Hz), < and >
// step it; l8 sets the default length; v0..v15 the loudness of the notes; q1..q8
// how much of each note sounds before it is released (in eighths). Spaces
// and | are ignored.
//
// Instrument keys: wave (sine, triangle, pulse, saw, noise, fm), duty,
// attack, decay, sustain, release (seconds and level), gain, freq (fixed
// pitch in Hz), glide=RATIO:TIME (pitch starts RATIO times higher and falls
// back with that time constant), vibrato=RATE:SEMITONES:DELAY,
// filter (lowpass, highpass, bandpass), cutoff, cutoffend, sweep (seconds
// for the cutoff to glide to cutoffend), q, ratio and index and indexdecay
// (fm), octave2 (level of a sine an octave below).
//
// A looping piece is laid out so that the player's jump from the loop end
// (the tail's start) back to the loop start is seamless: the body is rendered
// as one period of a repeating signal, the tail repeats its start, and the
// loop end falls on a whole 10 ms, so a player that places it by
// milliseconds finds the same sample.
#include "Vorbis.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &where, int line, const std::string &what)
{
	std::fprintf(stderr, "synth: %s:%d: %s\n", where.c_str(), line, what.c_str());
	std::exit(1);
}

struct Instrument_st {
	std::string wave = "pulse";
	double duty = 0.5;
	double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.05;
	double gain = 0.5;
	double freq = 0;
	double glideRatio = 1, glideTime = 0.01;
	double vibRate = 0, vibDepth = 0, vibDelay = 0;
	std::string filter = "none";
	double cutoff = 20000, cutoffEnd = 0, sweep = 0, q = 0.707;
	double ratio = 2, index = 0, indexDecay = 0.2;
	double octave2 = 0;
};

struct Note_st {
	double beat;   // start
	double length; // in beats
	double gate;   // part of the length that sounds before release
	double freq;
	double velocity;
};

struct Voice_st {
	std::string instrument;
	std::vector<Note_st> notes;
	double beats = 0; // total length
};

struct Score_st {
	int rate = 44100;
	double tempo = 120;
	double level = -18;
	long loopStart = -1;
	double tailMs = 0;
	double echoDelay = 0, echoFeedback = 0, echoLevel = 0;
	std::map<std::string, Instrument_st> instruments;
	std::vector<Voice_st> tracks, intro, body;
};

double semitone(char c)
{
	switch (c) {
	case 'c': return 0;
	case 'd': return 2;
	case 'e': return 4;
	case 'f': return 5;
	case 'g': return 7;
	case 'a': return 9;
	default: return 11; // b
	}
}

// Parses a notes line into a voice.
Voice_st parseNotes(const std::string &name, const std::string &s, const std::string &file, int line)
{
	Voice_st v;
	v.instrument = name;
	int octave = 4;
	double defaultLength = 1.0; // beats
	double velocity = 1.0;
	double gate = 0.875;
	double beat = 0;
	size_t i = 0;
	auto number = [&](int &out) {
		if (i >= s.size() || !std::isdigit((unsigned char)s[i])) {
			return false;
		}
		out = 0;
		while (i < s.size() && std::isdigit((unsigned char)s[i])) {
			out = out * 10 + (s[i] - '0');
			i++;
		}
		return true;
	};
	auto length = [&]() {
		int n;
		double len = defaultLength;
		if (number(n)) {
			if (n <= 0 || n > 64) {
				fail(file, line, "bad note length");
			}
			len = 4.0 / n;
		}
		double add = len / 2;
		while (i < s.size() && s[i] == '.') {
			len += add;
			add /= 2;
			i++;
		}
		return len;
	};
	while (i < s.size()) {
		char c = (char)std::tolower((unsigned char)s[i]);
		if (c == ' ' || c == '\t' || c == '|') {
			i++;
		} else if (c == 'o') {
			i++;
			if (!number(octave) || octave > 8) {
				fail(file, line, "bad octave");
			}
		} else if (c == '<') {
			octave--;
			i++;
		} else if (c == '>') {
			octave++;
			i++;
		} else if (c == 'l') {
			i++;
			int n;
			if (!number(n) || n <= 0 || n > 64) {
				fail(file, line, "bad default length");
			}
			defaultLength = 4.0 / n;
			double add = defaultLength / 2;
			while (i < s.size() && s[i] == '.') {
				defaultLength += add;
				add /= 2;
				i++;
			}
		} else if (c == 'v') {
			i++;
			int n;
			if (!number(n) || n > 15) {
				fail(file, line, "bad velocity");
			}
			velocity = n / 15.0;
		} else if (c == 'q') {
			i++;
			int n;
			if (!number(n) || n < 1 || n > 8) {
				fail(file, line, "bad gate");
			}
			gate = n / 8.0;
		} else if (c == 'r') {
			i++;
			beat += length();
		} else if (c >= 'a' && c <= 'g') {
			i++;
			double st = semitone(c);
			while (i < s.size() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) {
				st += s[i] == '-' ? -1 : 1;
				i++;
			}
			double len = length();
			double midi = 12.0 * (octave + 1) + st;
			double freq = 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
			v.notes.push_back(Note_st{beat, len, gate, freq, velocity});
			beat += len;
		} else {
			fail(file, line, std::string("unknown sign '") + s[i] + "' in notes");
		}
	}
	v.beats = beat;
	return v;
}

double number(const std::string &text, const std::string &file, int line)
{
	char *end = nullptr;
	double d = std::strtod(text.c_str(), &end);
	if (end == text.c_str() || *end != 0 || !std::isfinite(d)) {
		fail(file, line, "bad number '" + text + "'");
	}
	return d;
}

Instrument_st parseInstrument(std::istringstream &in, const std::string &file, int line)
{
	Instrument_st ins;
	std::string kv;
	while (in >> kv) {
		size_t eq = kv.find('=');
		if (eq == std::string::npos) {
			fail(file, line, "expected key=value, got '" + kv + "'");
		}
		std::string k = kv.substr(0, eq), val = kv.substr(eq + 1);
		auto parts = [&](double *out, int n) {
			std::stringstream ss(val);
			std::string p;
			int count = 0;
			while (std::getline(ss, p, ':')) {
				if (count >= n) {
					fail(file, line, "too many parts in " + k);
				}
				out[count++] = number(p, file, line);
			}
			if (count < 2) {
				fail(file, line, "expected RATE:DEPTH in " + k);
			}
		};
		if (k == "wave") {
			if (val != "sine" && val != "triangle" && val != "pulse" && val != "saw" && val != "noise" &&
			    val != "fm") {
				fail(file, line, "unknown wave " + val);
			}
			ins.wave = val;
		} else if (k == "filter") {
			if (val != "none" && val != "lowpass" && val != "highpass" && val != "bandpass") {
				fail(file, line, "unknown filter " + val);
			}
			ins.filter = val;
		} else if (k == "glide") {
			double p[2];
			parts(p, 2);
			ins.glideRatio = p[0];
			ins.glideTime = p[1];
		} else if (k == "vibrato") {
			double p[3] = {0, 0, 0};
			parts(p, 3);
			ins.vibRate = p[0];
			ins.vibDepth = p[1];
			ins.vibDelay = p[2];
		} else {
			double d = number(val, file, line);
			std::map<std::string, double *> fields = {
			    {"duty", &ins.duty},       {"attack", &ins.attack},   {"decay", &ins.decay},
			    {"sustain", &ins.sustain}, {"release", &ins.release}, {"gain", &ins.gain},
			    {"freq", &ins.freq},       {"cutoff", &ins.cutoff},   {"cutoffend", &ins.cutoffEnd},
			    {"sweep", &ins.sweep},     {"q", &ins.q},             {"ratio", &ins.ratio},
			    {"index", &ins.index},     {"indexdecay", &ins.indexDecay}, {"octave2", &ins.octave2}};
			auto it = fields.find(k);
			if (it == fields.end()) {
				fail(file, line, "unknown instrument key " + k);
			}
			*it->second = d;
		}
	}
	if (ins.attack <= 0 || ins.release <= 0) {
		fail(file, line, "attack and release must be above 0 (no clicks)");
	}
	return ins;
}

Score_st parseScore(const std::string &file)
{
	std::ifstream in(file);
	if (!in) {
		fail(file, 0, "cannot read");
	}
	Score_st sc;
	std::string text;
	int line = 0;
	while (std::getline(in, text)) {
		line++;
		size_t hash = text.find('#');
		if (hash != std::string::npos) {
			// A sharp sign inside notes follows a letter; a comment starts a line
			// or follows a space.
			if (hash == 0 || text[hash - 1] == ' ' || text[hash - 1] == '\t') {
				text = text.substr(0, hash);
			}
		}
		std::istringstream ls(text);
		std::string word;
		if (!(ls >> word)) {
			continue;
		}
		if (word == "rate") {
			std::string v;
			ls >> v;
			sc.rate = (int)number(v, file, line);
			if (sc.rate < 8000 || sc.rate > 96000) {
				fail(file, line, "rate out of range");
			}
		} else if (word == "tempo") {
			std::string v;
			ls >> v;
			sc.tempo = number(v, file, line);
			if (sc.tempo < 20 || sc.tempo > 400) {
				fail(file, line, "tempo out of range");
			}
		} else if (word == "level") {
			std::string v;
			ls >> v;
			sc.level = number(v, file, line);
		} else if (word == "loop") {
			std::string a, b;
			ls >> a >> b;
			sc.loopStart = (long)number(a, file, line);
			sc.tailMs = number(b, file, line);
			if (sc.loopStart < 0 || sc.tailMs < 0) {
				fail(file, line, "bad loop");
			}
		} else if (word == "echo") {
			std::string a, b, c;
			ls >> a >> b >> c;
			sc.echoDelay = number(a, file, line);
			sc.echoFeedback = number(b, file, line);
			sc.echoLevel = number(c, file, line);
			if (sc.echoDelay < 0.01 || sc.echoDelay > 1 || sc.echoFeedback < 0 || sc.echoFeedback > 0.8 ||
			    sc.echoLevel < 0 || sc.echoLevel > 1) {
				fail(file, line, "echo out of range");
			}
		} else if (word == "instrument") {
			std::string name;
			ls >> name;
			sc.instruments[name] = parseInstrument(ls, file, line);
		} else if (word == "track" || word == "intro" || word == "body") {
			std::string name;
			ls >> name;
			if (name.empty() || name.back() != ':') {
				fail(file, line, "expected NAME: after " + word);
			}
			name.pop_back();
			if (!sc.instruments.count(name)) {
				fail(file, line, "unknown instrument " + name);
			}
			std::string rest;
			std::getline(ls, rest);
			Voice_st v = parseNotes(name, rest, file, line);
			(word == "track" ? sc.tracks : word == "intro" ? sc.intro : sc.body).push_back(v);
		} else {
			fail(file, line, "unknown line '" + word + "'");
		}
	}
	bool loops = sc.loopStart >= 0;
	if (loops && (!sc.tracks.empty() || sc.body.empty())) {
		fail(file, line, "a looping piece has intro and body lines, no track lines");
	}
	if (!loops && (sc.tracks.empty() || !sc.intro.empty() || !sc.body.empty())) {
		fail(file, line, "a piece that does not loop has track lines only");
	}
	return sc;
}

// Topology-preserving state-variable filter, stable up to near half the rate.
struct Filter_st {
	double ic1 = 0, ic2 = 0;
	double run(double x, double fc, double q, int rate, const std::string &type)
	{
		fc = std::fmin(fc, rate * 0.45);
		fc = std::fmax(fc, 10.0);
		double g = std::tan(M_PI * fc / rate);
		double k = 1.0 / q;
		double a1 = 1.0 / (1.0 + g * (g + k));
		double a2 = g * a1;
		double a3 = g * a2;
		double v3 = x - ic2;
		double v1 = a1 * ic1 + a2 * v3;
		double v2 = ic2 + a2 * ic1 + a3 * v3;
		ic1 = 2 * v1 - ic1;
		ic2 = 2 * v2 - ic2;
		if (type == "lowpass") {
			return v2;
		}
		if (type == "bandpass") {
			return v1;
		}
		return x - k * v1 - v2; // highpass
	}
};

double polyBlep(double t, double dt)
{
	if (t < dt) {
		t /= dt;
		return t + t - t * t - 1.0;
	}
	if (t > 1.0 - dt) {
		t = (t - 1.0) / dt;
		return t * t + t + t + 1.0;
	}
	return 0.0;
}

// Adds one note into out, starting at sample start (which may lie outside;
// samples outside out are dropped).
void renderNote(std::vector<double> &out, long start, const Note_st &n, double seconds, const Instrument_st &ins,
		int rate, uint32_t seed)
{
	double held = std::fmax(seconds * n.gate, ins.attack);
	long total = (long)std::ceil((held + ins.release) * rate);
	double baseFreq = ins.freq > 0 ? ins.freq : n.freq;
	double phase = 0, phase2 = 0, modPhase = 0;
	Filter_st filter;
	uint32_t noise = seed * 2654435761u + 12345u;
	double level = 0, releaseFrom = -1;
	for (long i = 0; i < total; i++) {
		double t = (double)i / rate;
		// Envelope: linear attack, exponential decay toward the sustain level,
		// then a release that reaches exactly zero.
		double env;
		if (t < held) {
			if (t < ins.attack) {
				env = t / ins.attack;
			} else {
				double d = ins.decay > 0 ? std::exp(-(t - ins.attack) / ins.decay) : 0.0;
				env = ins.sustain + (1.0 - ins.sustain) * d;
			}
			level = env;
		} else {
			if (releaseFrom < 0) {
				releaseFrom = level;
			}
			double r = 1.0 - (t - held) / ins.release;
			env = r > 0 ? releaseFrom * r * r : 0.0;
		}
		double f = baseFreq * (1.0 + (ins.glideRatio - 1.0) * std::exp(-t / ins.glideTime));
		if (ins.vibDepth > 0 && t > ins.vibDelay) {
			double ramp = std::fmin(1.0, (t - ins.vibDelay) / 0.15);
			f *= std::pow(2.0, ramp * ins.vibDepth / 12.0 * std::sin(2 * M_PI * ins.vibRate * (t - ins.vibDelay)));
		}
		double dt = f / rate;
		double s;
		if (ins.wave == "sine") {
			s = std::sin(2 * M_PI * phase);
		} else if (ins.wave == "triangle") {
			s = 1.0 - 4.0 * std::fabs(phase - 0.5);
			s = -s;
		} else if (ins.wave == "saw") {
			s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
		} else if (ins.wave == "pulse") {
			double p2 = phase + (1.0 - ins.duty);
			p2 -= std::floor(p2);
			s = (phase < ins.duty ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(p2, dt);
			s -= 2.0 * ins.duty - 1.0; // no offset whatever the duty
		} else if (ins.wave == "noise") {
			noise ^= noise << 13;
			noise ^= noise >> 17;
			noise ^= noise << 5;
			s = (double)noise / 2147483648.0 - 1.0;
		} else { // fm
			double index = ins.index * std::exp(-t / ins.indexDecay);
			s = std::sin(2 * M_PI * phase + index * std::sin(2 * M_PI * modPhase));
			modPhase += dt * ins.ratio;
			modPhase -= std::floor(modPhase);
		}
		if (ins.octave2 > 0) {
			s += ins.octave2 * std::sin(2 * M_PI * phase2);
			phase2 += dt / 2;
			phase2 -= std::floor(phase2);
		}
		phase += dt;
		phase -= std::floor(phase);
		if (ins.filter != "none") {
			double fc = ins.cutoff;
			if (ins.cutoffEnd > 0 && ins.sweep > 0) {
				double k = std::fmin(1.0, t / ins.sweep);
				fc = ins.cutoff * std::pow(ins.cutoffEnd / ins.cutoff, k);
			}
			s = filter.run(s, fc, ins.q, rate, ins.filter);
		}
		long at = start + i;
		if (at >= 0 && at < (long)out.size()) {
			out[at] += s * env * ins.gain * n.velocity;
		}
	}
}

// A feedback delay added to the dry signal.
void applyEcho(std::vector<double> &s, const Score_st &sc)
{
	if (sc.echoLevel <= 0) {
		return;
	}
	size_t d = (size_t)std::lround(sc.echoDelay * sc.rate);
	std::vector<double> line(s.size(), 0.0);
	for (size_t n = d; n < s.size(); n++) {
		line[n] = s[n - d] + sc.echoFeedback * line[n - d];
	}
	for (size_t n = 0; n < s.size(); n++) {
		s[n] += sc.echoLevel * line[n];
	}
}

// Seconds the echo goes on after the dry sound: three repeats, by then
// 30 dB or more down.
double echoTail(const Score_st &sc) { return sc.echoLevel > 0 ? 3 * sc.echoDelay : 0.0; }

double samplesPerBeat(const Score_st &sc) { return 60.0 / sc.tempo * sc.rate; }

// Renders voices from sample offset; notes are placed on spb samples a beat.
void renderVoices(std::vector<double> &out, const std::vector<Voice_st> &voices, double offset, double spb,
		  const Score_st &sc, uint32_t seed)
{
	for (const Voice_st &v : voices) {
		const Instrument_st &ins = sc.instruments.at(v.instrument);
		for (const Note_st &n : v.notes) {
			long start = std::lround(offset + n.beat * spb);
			renderNote(out, start, n, n.length * spb / sc.rate, ins, sc.rate, seed++);
		}
	}
}

double releaseTail(const Score_st &sc)
{
	double r = 0;
	for (const auto &kv : sc.instruments) {
		r = std::fmax(r, kv.second.release + kv.second.attack);
	}
	return r;
}

// The loudness of the sounding part: RMS over the 50 ms windows that reach
// within 20 dB of the loudest one.
double soundingRms(const std::vector<double> &s, int rate)
{
	size_t w = (size_t)rate / 20;
	std::vector<double> windows;
	for (size_t i = 0; i + w <= s.size(); i += w) {
		double e = 0;
		for (size_t k = i; k < i + w; k++) {
			e += s[k] * s[k];
		}
		windows.push_back(e / w);
	}
	if (windows.empty()) {
		double e = 0;
		for (double x : s) {
			e += x * x;
		}
		return s.empty() ? 0 : std::sqrt(e / s.size());
	}
	double top = 0;
	for (double e : windows) {
		top = std::fmax(top, e);
	}
	double sum = 0;
	int n = 0;
	for (double e : windows) {
		if (e >= top * 0.01) {
			sum += e;
			n++;
		}
	}
	return std::sqrt(sum / n);
}

void writeWav(const std::string &path, const std::vector<int16_t> &pcm, int rate)
{
	std::FILE *f = std::fopen(path.c_str(), "wb");
	if (!f) {
		fail(path, 0, "cannot write");
	}
	auto u32 = [&](uint32_t v) {
		unsigned char b[4] = {(unsigned char)v, (unsigned char)(v >> 8), (unsigned char)(v >> 16),
				      (unsigned char)(v >> 24)};
		std::fwrite(b, 1, 4, f);
	};
	auto u16 = [&](uint16_t v) {
		unsigned char b[2] = {(unsigned char)v, (unsigned char)(v >> 8)};
		std::fwrite(b, 1, 2, f);
	};
	uint32_t bytes = (uint32_t)pcm.size() * 2;
	std::fwrite("RIFF", 1, 4, f);
	u32(36 + bytes);
	std::fwrite("WAVEfmt ", 1, 8, f);
	u32(16);
	u16(1); // PCM
	u16(1); // mono
	u32((uint32_t)rate);
	u32((uint32_t)rate * 2);
	u16(2);
	u16(16);
	std::fwrite("data", 1, 4, f);
	u32(bytes);
	for (int16_t s : pcm) {
		u16((uint16_t)s);
	}
	if (std::fclose(f) != 0) {
		fail(path, 0, "cannot write");
	}
}

} // namespace

int main(int argc, char **argv)
{
	if (argc != 3 && argc != 4) {
		std::fprintf(stderr, "usage: synth SCORE OUTPUT.wav [OUTPUT.ogg]\n");
		return 2;
	}
	std::string file = argv[1];
	Score_st sc = parseScore(file);
	std::vector<double> mix;
	double spb = samplesPerBeat(sc);
	long rate = sc.rate;

	if (sc.loopStart < 0) {
		double beats = 0;
		for (const Voice_st &v : sc.tracks) {
			beats = std::fmax(beats, v.beats);
		}
		// The last note's release and the echo, then a short silence.
		size_t length = (size_t)std::ceil(beats * spb + (releaseTail(sc) + echoTail(sc) + 0.03) * rate);
		mix.assign(length, 0.0);
		renderVoices(mix, sc.tracks, 0, spb, sc, 1);
		applyEcho(mix, sc);
		// The echo's last repeat fades out; the file ends in silence.
		long fade = std::min<long>((long)(0.15 * rate), (long)mix.size());
		for (long i = 0; i < fade; i++) {
			mix[mix.size() - 1 - i] *= (double)i / fade;
		}
	} else {
		double bodyBeats = 0, introBeats = 0;
		for (const Voice_st &v : sc.body) {
			bodyBeats = std::fmax(bodyBeats, v.beats);
		}
		for (const Voice_st &v : sc.intro) {
			introBeats = std::fmax(introBeats, v.beats);
		}
		// The loop end on a whole 10 ms: the tempo bends a hair to fit.
		long grid = rate / 100;
		double wanted = sc.loopStart + bodyBeats * spb;
		long loopEnd = std::lround(wanted / grid) * grid;
		long period = loopEnd - sc.loopStart;
		if (period <= 0 || (long)(sc.tailMs * rate) % 1000 != 0) {
			fail(file, 0, "the loop does not fit");
		}
		long tail = (long)(sc.tailMs * rate / 1000);
		double bodySpb = (double)period / bodyBeats;
		// One period of the repeating body: render three passes and keep the
		// last, which holds the release tails of the pass before it.
		std::vector<double> passes((size_t)(3 * period), 0.0);
		for (int p = 0; p < 3; p++) {
			renderVoices(passes, sc.body, (double)p * period, bodySpb, sc, 100 + p * 1000);
		}
		applyEcho(passes, sc);
		// The intro ends at the loop start; it must have fallen silent there.
		double introStart = sc.loopStart - introBeats * bodySpb;
		if (introStart < -0.01 * rate) {
			fail(file, 0, "the intro is longer than the loop start");
		}
		for (const Voice_st &v : sc.intro) {
			const Instrument_st &ins = sc.instruments.at(v.instrument);
			for (const Note_st &n : v.notes) {
				double end = std::fmax(introStart, 0.0) + n.beat * bodySpb +
					     std::fmax(n.length * n.gate * bodySpb, ins.attack * rate) + ins.release * rate;
				if (end > sc.loopStart + 1) {
					fail(file, 0, "an intro note still sounds at the loop start");
				}
			}
		}
		std::vector<double> intro((size_t)sc.loopStart, 0.0);
		renderVoices(intro, sc.intro, std::fmax(introStart, 0.0), bodySpb, sc, 7);
		applyEcho(intro, sc);
		mix.assign((size_t)(loopEnd + tail), 0.0);
		for (long i = 0; i < sc.loopStart; i++) {
			mix[i] = intro[i];
		}
		// The body starts with the echoes and releases of its own end. In the
		// last 10 ms of the intro those fade in (and the intro's own echo
		// fades out), so the first entry into the body is as smooth as every
		// later one.
		long join = std::min<long>(rate / 100, sc.loopStart);
		for (long k = 0; k < join; k++) {
			long i = sc.loopStart - join + k;
			double w = (double)(k + 1) / join;
			double before = passes[(size_t)(2 * period - join + k)];
			mix[i] = mix[i] * (1.0 - w) + before * w;
		}
		for (long i = sc.loopStart; i < loopEnd + tail; i++) {
			mix[i] = passes[(size_t)(2 * period + (i - sc.loopStart) % period)];
		}
	}

	// A looping piece's last 5 ms fade out: never heard while it loops (the
	// jump comes 90 ms before the end), but a stop there does not click.
	if (sc.loopStart >= 0) {
		long fade = std::min<long>(rate / 200, (long)mix.size());
		for (long i = 0; i < fade; i++) {
			mix[mix.size() - 1 - i] *= (double)i / fade;
		}
	}

	// Even loudness, and never near full scale.
	double rms = soundingRms(mix, sc.rate);
	double peak = 0;
	for (double x : mix) {
		peak = std::fmax(peak, std::fabs(x));
	}
	if (rms <= 0 || peak <= 0) {
		fail(file, 0, "the score is silent");
	}
	double gain = std::pow(10.0, sc.level / 20.0) / rms;
	const double ceiling = 0.891; // -1 dB
	if (peak * gain > ceiling) {
		gain = ceiling / peak;
	}
	std::vector<int16_t> pcm(mix.size());
	for (size_t i = 0; i < mix.size(); i++) {
		double v = mix[i] * gain * 32767.0;
		pcm[i] = (int16_t)std::lround(std::fmax(-32767.0, std::fmin(32767.0, v)));
	}
	writeWav(argv[2], pcm, sc.rate);
	if (argc == 4 && !writeVorbis(argv[3], pcm, sc.rate, kMusicVorbisQuality)) {
		fail(argv[3], 0, "cannot write");
	}
	std::printf("synth: %s: %.2f s, peak %.1f dB, loudness %.1f dB\n", argv[2], (double)mix.size() / sc.rate,
		    20 * std::log10(peak * gain), 20 * std::log10(rms * gain));
	return 0;
}
