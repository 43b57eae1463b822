// Hands the sound device's plays to the page: Module.tesselSoundOutput, if
// the page set one, gets each play's PCM (a copy: the buffer may be
// rewritten), its format and the resource it came from, and each stop.
mergeInto(LibraryManager.library, {
  tessel_sound_output_play: function(buffer, namePtr, channels, samplesPerSecond, bitsPerSample,
                                     bytes, size, position, looping) {
    var output = Module['tesselSoundOutput'];
    if (!output) return;
    output.play(buffer, {name: UTF8ToString(namePtr), channels: channels,
                         samplesPerSecond: samplesPerSecond, bitsPerSample: bitsPerSample},
                HEAPU8.slice(bytes, bytes + size), position, looping != 0);
  },
  tessel_sound_output_stop: function(buffer) {
    var output = Module['tesselSoundOutput'];
    if (output) output.stop(buffer);
  },
});
