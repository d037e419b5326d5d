// The pieces of every shown list row and information box, measured from the
// boxes of their glyphs (DOM ranges of the text nodes, as far as they are
// drawn): on one line, two pieces keep a visible gap, every piece stays inside
// its own box and its row, and a text that is cut ends with an ellipsis.
// Run as a function body; answers one line per fault.
const ROWS = {
  'library row': '[data-testid="image-row"]',
  'preview info': '[data-testid="preview-info"] > div',
  'preset picker': 'main button[role="combobox"]',
  'preset picker entry': '[role="listbox"] [role="option"]',
  'preset row': '[data-testid="preset-list"] li',
  'log row': '[data-testid="log-row"]',
  'log item': '[data-testid="log-item"]',
};
const MIN_GAP = 4;
const SLACK = 0.5;
// Only these draw an ellipsis where their own line is cut; a flex box cuts
// its text without one, and so does a line-clamped box in the web view.
const ELLIPSIS_DISPLAYS = new Set(['block', 'inline-block', 'flow-root', 'list-item', 'table-cell']);

const problems = [];

const shown = (element) => {
  for (let node = element; node; node = node.parentElement) {
    const style = getComputedStyle(node);
    if (style.display === 'none' || style.visibility === 'hidden' || style.opacity === '0')
      return false;
  }
  const box = element.getBoundingClientRect();
  return box.width > 1 && box.height > 1;
};

// The piece a text belongs to: the nearest box that is not an inline run, so
// a label and its figure in one cell ("Size: 3.2 MB") are one piece.
const pieceOf = (element, row) => {
  for (let node = element; node && node !== row; node = node.parentElement) {
    if (!getComputedStyle(node).display.startsWith('inline')) return node;
  }
  return row;
};

// The horizontal span of `rect` that the boxes around it let show.
const drawnPart = (rect, element) => {
  let left = rect.left;
  let right = rect.right;
  for (let node = element; node && node !== document.documentElement; node = node.parentElement) {
    const style = getComputedStyle(node);
    if (style.overflowX === 'visible') continue;
    const box = node.getBoundingClientRect();
    const clipLeft = box.left + node.clientLeft;
    left = Math.max(left, clipLeft);
    right = Math.min(right, clipLeft + node.clientWidth);
  }
  return right - left > SLACK ? { left, right, top: rect.top, bottom: rect.bottom } : null;
};

const sameLine = (a, b) => {
  const overlap = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
  return overlap > 0.5 * Math.min(a.bottom - a.top, b.bottom - b.top);
};

const quote = (text) => JSON.stringify(text.length > 40 ? `${text.slice(0, 39)}…` : text);

for (const [kind, selector] of Object.entries(ROWS)) {
  [...document.querySelectorAll(selector)].filter(shown).forEach((row, index) => {
    const where = `${kind} ${index + 1}`;
    const rowBox = row.getBoundingClientRect();
    const rowLeft = rowBox.left + row.clientLeft;
    const rowRight = rowLeft + row.clientWidth;
    const glyphs = [];
    const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const text = node.data.trim();
      const owner = node.parentElement;
      if (!text || !owner || !shown(owner)) continue;
      const piece = pieceOf(owner, row);
      const range = document.createRange();
      range.selectNodeContents(node);
      for (const rect of range.getClientRects()) {
        if (rect.width <= SLACK || rect.height <= SLACK) continue;
        const part = drawnPart(rect, owner);
        if (part) glyphs.push({ piece, text, ...part });
      }
    }

    for (const glyph of glyphs) {
      const box = glyph.piece.getBoundingClientRect();
      if (glyph.left < box.left - SLACK || glyph.right > box.right + SLACK) {
        problems.push(`${where}: ${quote(glyph.text)} sticks out of its box by ${
          Math.max(box.left - glyph.left, glyph.right - box.right).toFixed(1)} px`);
      } else if (glyph.left < rowLeft - SLACK || glyph.right > rowRight + SLACK) {
        problems.push(`${where}: ${quote(glyph.text)} sticks out of the row by ${
          Math.max(rowLeft - glyph.left, glyph.right - rowRight).toFixed(1)} px`);
      }
    }

    for (let i = 0; i < glyphs.length; i++) {
      for (let j = i + 1; j < glyphs.length; j++) {
        const [a, b] = [glyphs[i], glyphs[j]];
        if (a.piece === b.piece || !sameLine(a, b)) continue;
        const gap = Math.max(b.left - a.right, a.left - b.right);
        if (gap < MIN_GAP) {
          const how = gap < 0 ? `overlap by ${(-gap).toFixed(1)} px` : `are ${gap.toFixed(1)} px apart`;
          problems.push(`${where}: ${quote(a.text)} and ${quote(b.text)} ${how}`);
        }
      }
    }

    for (const element of [row, ...row.querySelectorAll('*')]) {
      if (!shown(element) || element.scrollWidth <= element.clientWidth + 1) continue;
      const style = getComputedStyle(element);
      if (style.overflowX === 'visible' || !element.textContent.trim()) continue;
      const clamped = (style.webkitLineClamp || 'none') !== 'none';
      if (style.textOverflow !== 'ellipsis' || !ELLIPSIS_DISPLAYS.has(style.display) || clamped) {
        problems.push(`${where}: ${quote(element.textContent.trim())} is cut without an ellipsis`);
      }
    }
  });
}
return problems;
