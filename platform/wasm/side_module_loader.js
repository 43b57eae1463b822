// The loader of side modules: what dlopen, dlsym, dlclose and dladdr are on
// POSIX. emscripten's own dlopen keeps a side module for good (dlclose
// unmaps nothing, RTLD_NOLOAD loads anyway), but every load of a gauge must
// start from the module's initial data. So each map here is a fresh
// instance, linked by emscripten's side-module linker: new data, new table
// slots, its constructors run. An unmapped instance's memory is not given
// back; a load costs the module's data size. The compiled code is kept per
// file with the bytes it was compiled from, so a load of the same bytes
// compiles nothing again: a new instance is cheap, a compilation is not.
mergeInto(LibraryManager.library, {
  $TesselSideModules: {mapped: {}, nextId: 1, compiled: {}},

  tessel_side_module_map__deps: ['$TesselSideModules', '$loadWebAssemblyModule', '$FS',
                                 '$PATH_FS', 'malloc', 'free'],
  tessel_side_module_map: function(pathPtr, errorPtr, errorSize) {
    var path = PATH_FS.resolve(UTF8ToString(pathPtr));
    // The linker writes where it placed the module's data into this record.
    var placementSize = {{{ C_STRUCTS.dso.__size__ }}} + 1;
    var placement = _malloc(placementSize);
    HEAPU8.fill(0, placement, placement + placementSize);
    var id = TesselSideModules.nextId++;
    // Known before its constructors run: they ask which module they are in.
    TesselSideModules.mapped[id] = {path: path, placement: placement, exports: null};
    try {
      var binary = FS.readFile(path);
      var kept = TesselSideModules.compiled[path];
      var same = kept && kept.binary.length == binary.length;
      for (var i = 0; same && i < binary.length; i++) same = kept.binary[i] == binary[i];
      if (!same) {
        kept = {binary: binary, module: new WebAssembly.Module(binary)};
        TesselSideModules.compiled[path] = kept;
      }
      TesselSideModules.mapped[id].exports = loadWebAssemblyModule(
          kept.module, {loadAsync: false, global: false, nodelete: false}, placement);
      return id;
    } catch (e) {
      delete TesselSideModules.mapped[id];
      _free(placement);
      var reason = (e && e.errno === {{{ cDefine('ENOENT') }}}) ? 'No such file or directory'
                                                               : String((e && e.message) || e);
      stringToUTF8(path + ': ' + reason, errorPtr, errorSize);
      return 0;
    }
  },

  // Data symbols only: a gauge module exports records, never functions.
  tessel_side_module_export__deps: ['$TesselSideModules'],
  tessel_side_module_export: function(id, namePtr) {
    var module = TesselSideModules.mapped[id];
    if (!module || !module.exports) return 0;
    var value = module.exports[UTF8ToString(namePtr)];
    return typeof value == 'number' ? value : 0;
  },

  tessel_side_module_base__deps: ['$TesselSideModules'],
  tessel_side_module_base: function(id) {
    var module = TesselSideModules.mapped[id];
    if (!module) return 0;
    return {{{ makeGetValue('module.placement', C_STRUCTS.dso.mem_addr, '*') }}};
  },

  tessel_side_module_unmap__deps: ['$TesselSideModules', 'free'],
  tessel_side_module_unmap: function(id) {
    var module = TesselSideModules.mapped[id];
    if (!module) return 0;
    delete TesselSideModules.mapped[id];
    _free(module.placement);
    return 1;
  },

  // The mapped module from this path, 0 when none is.
  tessel_side_module_find__deps: ['$TesselSideModules', '$PATH_FS'],
  tessel_side_module_find: function(pathPtr) {
    var path = PATH_FS.resolve(UTF8ToString(pathPtr));
    for (var id in TesselSideModules.mapped) {
      if (TesselSideModules.mapped[id].path == path) return Number(id);
    }
    return 0;
  },

  // The module whose data holds `address`: writes its data base and its path
  // (as much as fits), returns the path's length in bytes; 0 when none.
  tessel_side_module_at__deps: ['$TesselSideModules'],
  tessel_side_module_at: function(address, basePtr, pathPtr, pathSize) {
    address >>>= 0;
    for (var id in TesselSideModules.mapped) {
      var module = TesselSideModules.mapped[id];
      var base = {{{ makeGetValue('module.placement', C_STRUCTS.dso.mem_addr, '*') }}} >>> 0;
      var size = {{{ makeGetValue('module.placement', C_STRUCTS.dso.mem_size, 'i32') }}} >>> 0;
      if (size != 0 && address >= base && address - base < size) {
        {{{ makeSetValue('basePtr', 0, 'base', '*') }}};
        if (pathSize > 0) stringToUTF8(module.path, pathPtr, pathSize);
        return lengthBytesUTF8(module.path);
      }
    }
    return 0;
  },
});
