// The built-in flight told from its own comments: the comment paragraph
// above the command that runs now.

/**
 * For each line of the file (1-based), the comment paragraph in force there.
 * @param {string} text
 * @returns {string[]} [0] is '', then one entry a line
 */
export function narrationByLine(text) {
  const lines = text.split('\n');
  const told = [''];
  /** @type {string[]} */
  let paragraph = [];
  let current = '';
  let inComment = false;
  for (const line of lines) {
    const trimmed = line.trim();
    if (trimmed.startsWith('#')) {
      if (!inComment) paragraph = [];
      inComment = true;
      const words = trimmed.replace(/^#\s?/, '');
      if (words) paragraph.push(words);
    } else {
      if (inComment && paragraph.length) current = paragraph.join(' ');
      inComment = false;
    }
    told.push(current);
  }
  return told;
}
