// Under Node the program is its JavaScript file, which the runtime names in
// thisProgram (argv[0]); a page has no program file.
mergeInto(LibraryManager.library, {
  tessel_program_file_path__deps: ['$PATH_FS'],
  tessel_program_file_path: function(pathPtr, size) {
    if (!ENVIRONMENT_IS_NODE || typeof thisProgram != 'string' || thisProgram == '') return 0;
    var path = PATH_FS.resolve(thisProgram);
    if (size > 0) stringToUTF8(path, pathPtr, size);
    return lengthBytesUTF8(path);
  },
});
