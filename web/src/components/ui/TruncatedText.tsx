import { useRef } from 'react';
import { mergeClassNames } from './mergeClassNames';
import { Tooltip } from './Tooltip';
import type { TooltipSide } from './tooltipPlacement';

type TruncatedTextProps = {
  text: string;
  /** Where the whole text shows beside the cut line. */
  side?: TooltipSide;
  className?: string;
  'data-testid'?: string;
};

/**
 * One line of text cut with an ellipsis where it does not fit; resting the
 * pointer on a cut line shows the whole text in a tooltip. A line that fits
 * shows none: it would only repeat what is already there.
 */
export function TruncatedText({ text, side = 'right', className, ...rest }: TruncatedTextProps) {
  const lineRef = useRef<HTMLSpanElement>(null);
  const isCut = () => {
    const line = lineRef.current;
    return line !== null && line.scrollWidth > line.clientWidth;
  };
  return (
    <Tooltip text={text} side={side} showIf={isCut} className="flex min-w-0">
      <span ref={lineRef} className={mergeClassNames('truncate', className)} {...rest}>
        {text}
      </span>
    </Tooltip>
  );
}
