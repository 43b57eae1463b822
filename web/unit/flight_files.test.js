// A restored flight's file, checked before the host reads it, and the
// built-in flight's narration from its comments.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { readFlightFile } from '../flight_file.js';
import { narrationByLine } from '../flight_narration.js';

/**
 * A picked file; a large one is never read.
 * @param {string} name
 * @param {string} text
 * @param {number} [size]
 */
const picked = (name, text, size = text.length) => ({
  name, size,
  text: async () => {
    assert.ok(size <= 256 * 1024, `${name} was read`);
    return text;
  },
});

test('a picked file is read unless it cannot be a saved flight', async () => {
  const cases = [
    { file: picked('flight.json', '{"magic": "tessel-flight"}'), want: '{"magic": "tessel-flight"}' },
    { file: picked('at-the-limit.json', 'x', 256 * 1024), want: 'x' },
    { file: picked('huge.json', '', 256 * 1024 + 1),
      error: 'huge.json is 262145 bytes, more than a saved flight can be' },
    { file: picked('nul.json', '{"a"\0: 1}'),
      error: 'the file holds a NUL character at character 4, which no saved flight has' },
    { file: picked('trailing-nul.json', '{}\0'),
      error: 'the file holds a NUL character at character 2, which no saved flight has' },
  ];
  for (const { file, want, error } of cases) {
    if (error === undefined) assert.equal(await readFlightFile(file), want, file.name);
    else await assert.rejects(readFlightFile(file), { message: error }, file.name);
  }
});

test('each line of the flight is told by the comment paragraph above the command in force', () => {
  const text = [
    '# Cruise at FL120,', // 1
    '# autopilot on.', //    2
    'gauge Tessel_AP', //    3
    '', //                   4
    '#', //                  5
    '# The approach.', //    6
    '#comment', //           7
    'frame 10', //           8
    '  # indented too', //   9
    'frame', //             10
  ].join('\n');
  const cruise = 'Cruise at FL120, autopilot on.';
  assert.deepEqual(narrationByLine(text), [
    '', '', '', cruise, cruise,
    // A new paragraph is told from its first command on.
    cruise, cruise, cruise, 'The approach. comment', 'The approach. comment', 'indented too',
  ]);
  assert.deepEqual(narrationByLine(''), ['', '']);
  assert.deepEqual(narrationByLine('frame\n# never followed by a command'), ['', '', '']);
});
