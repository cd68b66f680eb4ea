// The headless build under Node reads its settings (HURLBAT_HEADLESS,
// HURLBAT_SCRIPT, HURLBAT_SEED, ...) from the real environment.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});

// Node has no browser's languages (newer versions make one up from their
// own locale data): the game gets the language its POSIX locale names, as
// on a Linux desktop (LC_ALL, else LC_MESSAGES, else LANG). A C or POSIX
// locale, or none, names no language, and the game speaks Japanese.
(function () {
  var env = process.env;
  var tag = (env.LC_ALL || env.LC_MESSAGES || env.LANG || '').split(/[.@]/)[0];
  var languages = tag && tag !== 'C' && tag !== 'POSIX' ? [tag.replace('_', '-')] : [];
  Object.defineProperty(globalThis, 'navigator', {
    value: { languages: languages, language: languages[0] },
    configurable: true,
  });
})();
