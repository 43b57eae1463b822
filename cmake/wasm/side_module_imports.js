// side_module_imports.js OUT --also NAME... -- MODULE.wasm...
//
// Writes the JSON list of C names (with their leading "_") that the main
// module must export for these side modules: every function and datum they
// import by name and do not define themselves, and the NAMEs given. What
// the dynamic linker supplies itself (memory, table, stack pointer, bases)
// is left out.
'use strict';
const fs = require('fs');

const linkerSupplied = new Set([
  'memory', '__indirect_function_table', '__memory_base', '__table_base', '__stack_pointer',
]);

function parseArguments(argv) {
  const [out, ...rest] = argv;
  const also = [];
  const modules = [];
  let list = null;
  for (const arg of rest) {
    if (arg === '--also') list = also;
    else if (arg === '--') list = modules;
    else if (list) list.push(arg);
    else throw new Error(`unexpected argument ${arg}`);
  }
  if (!out || modules.length === 0) throw new Error('usage: side_module_imports.js OUT --also NAME... -- MODULE...');
  return {out, also, modules};
}

function importedNames(file) {
  const module = new WebAssembly.Module(fs.readFileSync(file));
  // A weak function (an inline one the compiler kept) is imported and
  // exported both; the loader binds it to the module's own.
  const own = new Set(WebAssembly.Module.exports(module).map((entry) => entry.name));
  const names = [];
  for (const entry of WebAssembly.Module.imports(module)) {
    if (linkerSupplied.has(entry.name) || own.has(entry.name)) continue;
    if (entry.module === 'env' && entry.kind === 'function') names.push(entry.name);
    else if (entry.module === 'GOT.mem' || entry.module === 'GOT.func') names.push(entry.name);
  }
  return names;
}

const {out, also, modules} = parseArguments(process.argv.slice(2));
const names = new Set(also);
for (const file of modules) {
  for (const name of importedNames(file)) names.add('_' + name);
}
const text = JSON.stringify([...names].sort()) + '\n';
// Unchanged contents keep the file's time, so the main module is not relinked.
if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== text) fs.writeFileSync(out, text);
