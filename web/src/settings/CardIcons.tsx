/** The five card icons: a faint frame with a motif, 48 pixels, in the text colour. */
import type { ReactNode } from 'react';

function Frame({ children }: { children: ReactNode }) {
  return (
    <svg width="48" height="48" viewBox="0 0 48 48" fill="none" aria-hidden="true">
      <rect
        x="6"
        y="6"
        width="36"
        height="36"
        rx="4"
        stroke="currentColor"
        strokeWidth="2"
        opacity="0.3"
      />
      {children}
    </svg>
  );
}

export function FitIcon() {
  return (
    <Frame>
      <rect x="7" y="7" width="34" height="7" fill="currentColor" opacity="0.1" />
      <rect x="7" y="34" width="34" height="7" fill="currentColor" opacity="0.1" />
      <rect
        x="10"
        y="16"
        width="28"
        height="16"
        rx="2"
        stroke="currentColor"
        strokeWidth="2"
        fill="currentColor"
        fillOpacity="0.15"
      />
    </Frame>
  );
}

export function FillIcon() {
  return (
    <Frame>
      <rect
        x="2"
        y="10"
        width="44"
        height="28"
        rx="2"
        stroke="currentColor"
        strokeWidth="2"
        fill="currentColor"
        fillOpacity="0.15"
      />
      <path
        d="M2 6l3 3M46 6l-3 3M2 42l3-3M46 42l-3-3"
        stroke="currentColor"
        strokeWidth="2"
        strokeLinecap="round"
      />
    </Frame>
  );
}

export function StretchIcon() {
  return (
    <Frame>
      <rect
        x="8"
        y="8"
        width="32"
        height="32"
        rx="2"
        stroke="currentColor"
        strokeWidth="2"
        fill="currentColor"
        fillOpacity="0.15"
      />
      <path
        d="M18.7 8v32M29.3 8v32M8 18.7h32M8 29.3h32"
        stroke="currentColor"
        strokeWidth="1"
        opacity="0.4"
      />
    </Frame>
  );
}

export function TextMarkIcon() {
  return (
    <Frame>
      <text x="24" y="29" textAnchor="middle" fontSize="12" fontWeight="bold" fill="currentColor">
        TEXT
      </text>
      <path d="M9 25h30" stroke="currentColor" strokeWidth="1.5" strokeDasharray="3 2" />
    </Frame>
  );
}

export function ImageMarkIcon() {
  return (
    <Frame>
      <rect
        x="22"
        y="22"
        width="16"
        height="14"
        rx="1.5"
        stroke="currentColor"
        strokeWidth="1.5"
        fill="currentColor"
        fillOpacity="0.15"
      />
      <circle cx="27" cy="26.5" r="1.6" fill="currentColor" />
      <path
        d="M23 35l5-5 3 3 2-2 4 4"
        stroke="currentColor"
        strokeWidth="1.5"
        strokeLinejoin="round"
      />
    </Frame>
  );
}
