// The headless build under Node reads its settings (HURLBAT_HEADLESS,
// HURLBAT_SCRIPT, HURLBAT_SEED, ...) from the real environment.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
