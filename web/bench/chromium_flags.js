// Debian's Chromium and the flags every run of it here takes, Lighthouse's
// included: headless, no sandbox, no GPU, and nothing fetched on its own
// account while measured.
export const CHROMIUM = '/usr/bin/chromium';
export const CHROME_FLAGS = Object.freeze(['--headless', '--no-sandbox', '--disable-gpu',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic']);
