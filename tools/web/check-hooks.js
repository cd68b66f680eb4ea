#!/usr/bin/env node
// Compares the table of hooks (web/hooks.js) with every file that names a
// hook: the kit's and the file layer's browser files, the page's files and
// the browser test. A hook is a name that starts with "hurlbat" and a
// capital letter, outside the table's own helpers (hurlbatHook...) and the
// page's window names (window.hurlbatPage, window.hurlbatEnv). It fails,
// naming the hook and the file, where
//  - a file names a hook that the table lacks (a misspelling, or a hook
//    added on one side only);
//  - the file the table says sets a hook, or one it says uses it, never
//    names it (the other side lost it);
//  - a file names a hook without being its setter or one of its users
//    (the table no longer says who meets whom).
// Run from the top of the tree: node tools/web/check-hooks.js
'use strict';
const fs = require('fs');
const vm = require('vm');
const { execFileSync } = require('child_process');

const TABLE = 'web/hooks.js';
const context = { Module: {} };
vm.runInNewContext(fs.readFileSync(TABLE, 'utf8'), context, { filename: TABLE });
const hooks = context.HURLBAT_HOOKS;

const files = execFileSync('git', ['ls-files', '--', 'kit/*_web.cpp', 'resource/*_web.cpp', 'web/*.js', 'tests/web/*.js'],
  { encoding: 'utf8' }).split('\n').filter((f) => f && f !== TABLE);

const problems = [];
const named = new Map(); // hook -> files that name it
for (const file of files) {
  const text = fs.readFileSync(file, 'utf8');
  for (const m of text.matchAll(/(window\.)?\b(hurlbat[A-Z]\w*)/g)) {
    const name = m[2];
    if (m[1] || name.startsWith('hurlbatHook')) continue;
    if (!named.has(name)) named.set(name, new Set());
    named.get(name).add(file);
  }
}
for (const [name, where] of named) {
  if (!Object.prototype.hasOwnProperty.call(hooks, name)) {
    problems.push(`${[...where].join(', ')} name${where.size > 1 ? '' : 's'} the hook ${name}, which ${TABLE} lacks`);
    continue;
  }
  const h = hooks[name];
  for (const file of where)
    if (file !== h.setBy && !h.usedBy.includes(file))
      problems.push(`${file} names the hook ${name}, but ${TABLE} gives it neither as its setter nor as a user`);
}
for (const [name, h] of Object.entries(hooks)) {
  const where = named.get(name) || new Set();
  for (const file of [h.setBy, ...h.usedBy])
    if (!where.has(file))
      problems.push(`${TABLE} says ${file} ${file === h.setBy ? 'sets' : 'uses'} the hook ${name}, and it never names it`);
}
if (problems.length) {
  console.error('check-hooks: the page and the kit disagree on their hooks:');
  for (const p of problems) console.error('  ' + p);
  process.exit(1);
}
console.log(`check-hooks: ${Object.keys(hooks).length} hooks, each set and used where ${TABLE} says`);
